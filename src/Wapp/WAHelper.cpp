#include "src/Wapp/WAHelper.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "j2c/INParameterUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/CEConfiguration.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// The bundle's table does not change while the program runs: it is read at
// the first look-up, not at every one (a home screen of loans asks per row).
const kv::Array& translatorEntries() {
    static const kv::Array entries = [] {
        const auto path = kv::Bundle::pathForResource("translator", "plist");
        if (path.empty()) return kv::Array{};
        auto table = kv::plist::readFile(path);
        if (!table || !table->isArray()) return kv::Array{};
        return table->array();
    }();
    return entries;
}

// An entry's Title or Value in the interface language: the English side
// ("Title.en", "Value.en") where the entry has one.
const std::string& side(const kv::Value& entry, const std::string& key) {
    if (Extender::isEnglishInterface()) {
        const auto& english = entry[key + ".en"];
        if (english.isText()) return english.asText();
    }
    return entry[key].asText();
}

}  // namespace

std::string WAHelper::decorateAmount(const kv::Decimal& amount, const std::shared_ptr<OMCurrency>& given) {
    // An amount not known yet reads as every other unknown value does, the
    // placeholder alone: a currency after it would make it read as a sum.
    if (DecimalExtender::isNull(amount)) return DecimalExtender::asString(amount);
    auto currency = given ? given : OMCurrencyRepository::Current()->getBySign("IRR");
    if (Extender::isPersianInterface()) {
        std::string text;
        const auto absolute = DecimalExtender::absoluteValue(amount);
        if (absolute == amount) {
            text = DecimalExtender::asString(amount);
        } else {
            text = DecimalExtender::asString(absolute) + "-";
        }
        text = USString::persianizeDigitsInString(text);
        return text + " " + (currency ? currency->Description() : std::string());
    }
    return DecimalExtender::asString(amount) + " " + (currency ? currency->Code() : std::string());
}

std::string WAHelper::translateFromBlock(const std::string& block, const std::string& title) {
    for (const auto& entry : translatorEntries()) {
        if (entry["Block"].asText() == block && entry["Title"].asText() == title) return side(entry, "Value");
    }
    return "?";
}

std::vector<CETitleValuePtr> WAHelper::listOfTitleValueFromBlock(const std::string& block) {
    std::vector<CETitleValuePtr> list;
    for (const auto& entry : translatorEntries()) {
        if (entry["Block"].asText() == block) {
            list.push_back(CETitleValue::initWithTitle(side(entry, "Title"), kv::Value(side(entry, "Value"))));
        }
    }
    return list;
}

std::string WAHelper::itemTitleFromBlock(const std::string& block, const std::string& value) {
    for (const auto& item : listOfTitleValueFromBlock(block)) {
        if (item->Value().asText() == value) return item->Title();
    }
    return "";
}

std::string WAHelper::configValueAsStringForKey(const std::string& key) { return CEConfiguration::textForKey(key); }

const std::vector<std::string>& WAHelper::requiredConfigKeys() {
    static const std::vector<std::string> keys{"NumberFormatForDpos", "UsernameMinLength", "UsernameMaxLength",
                                               "PasswordMinLength",   "PasswordMaxLength", "DpostPinMinLength",
                                               "DpostPinMaxLength",   "CardPinMinLength",  "CardPinMaxLength"};
    return keys;
}

std::vector<std::string> WAHelper::missingConfigKeys() {
    std::vector<std::string> missing;
    auto dictionary = CEConfiguration::dictionary();
    for (const auto& key : requiredConfigKeys()) {
        if (!dictionary || (*dictionary)[key].isNone()) missing.push_back(key);
    }
    return missing;
}

bool WAHelper::checkConfig() {
    const auto missing = missingConfigKeys();
    if (missing.empty()) return true;
    std::string keys;
    for (const auto& key : missing) keys += (keys.empty() ? "" : ", ") + key;
    kv::logError("the bundle's configuration (config.plist) lacks " + keys);
    return false;
}

bool WAHelper::clearDB() {
    // Every repository's table but reference data (the currency list, which
    // ships in the database), as the registry knows them.
    const auto repositories = OMRepository::customerRepositories();
    try {
        auto context = DTDataContext::Current();
        if (!context) throw kv::Exception("SqliteOpenConnection", "no database");
        // One customer's data goes whole or not at all.
        context->runAllOrNothing([&] {
            for (const auto& repository : repositories) {
                if (!repository->clear()) OMRepository::removeFailure();
            }
        });
        return true;
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
    }
    // Nothing of the previous customer may stay in memory: the lists go, and
    // the file is replaced by the seed.
    OMRepository::freeCurrentRepositories();
    // The seed in its place erases the data as surely: the caller must not
    // tell the customer that it is kept.
    if (DTDataContext::recreate()) return true;
    kv::logError("the database could not be recreated from the seed");
    // The old file goes before the seed is copied: where it went, so did the data.
    return !kv::files::exists(kv::files::join(kv::Paths::documentsDirectory(), DTDataContext::databaseName()));
}

namespace {

// Refuses the first value that `accepts` does not take, with the alert of
// `messageKey` naming its field.
bool acceptsTyped(const std::vector<std::pair<std::string, std::string>>& fields, bool (*accepts)(std::string_view),
                  const char* messageKey) {
    for (const auto& [name, value] : fields) {
        if (accepts(value)) continue;
        UIAlertViewExtender::popup(Extender::replace(CELocalizedText::textForKey(messageKey), "{0}", name));
        return false;
    }
    return true;
}

bool holdsNoDirectionControl(std::string_view text) { return !INParameterUtil::holdsDirectionControl(text); }

}  // namespace

bool WAHelper::acceptsAsCommandValues(const std::vector<std::pair<std::string, std::string>>& fields) {
    return acceptsTyped(fields, INParameterUtil::isSendableUnescaped, "Invalid.Characters.Field");
}

bool WAHelper::acceptsAsText(const std::vector<std::pair<std::string, std::string>>& fields) {
    return acceptsTyped(fields, holdsNoDirectionControl, "Invalid.Characters.Direction");
}
