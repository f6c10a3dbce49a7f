#include "src/Wapp/Viewers/Payment/WVReceipt.h"

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMShopingElement.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAHelper.h"

namespace {

kv::Value pair(const kv::Dictionary& titleRow, const kv::Dictionary& valueRow, const std::string& title,
               const std::string& value) {
    auto t = titleRow;
    auto v = valueRow;
    t["Title"] = kv::Value(title);
    v["Value"] = kv::Value(value);
    return kv::Value(kv::Array{kv::Value(t), kv::Value(v)});
}

// The line's title in the interface's language, as the catalogue's names
// are shown; a line kept before its English title was stored, or one the
// server gave no English title, shows the Persian one.
std::string titleOf(const OMShopingElement& line) {
    if (Extender::isEnglishInterface() && !line.ForeignTitle().empty()) return line.ForeignTitle();
    return line.Title();
}

// The line's value as shown. The line that carries the amount paid (the
// customer typed it as plain digits) reads as every amount does: grouped,
// with the currency of the card it was paid from.
std::string valueOf(const OMShopingElement& line, const std::shared_ptr<OMTransaction>& transaction) {
    if (!transaction || DecimalExtender::isNull(transaction->Amount())) return line.Value();
    const auto number = kv::Decimal::parse(line.Value());
    if (!number || !(*number == transaction->Amount())) return line.Value();
    const auto source = transaction->SourceAccount();
    return WAHelper::decorateAmount(*number, source ? source->Currency() : nullptr);
}

}  // namespace

kv::Value WVReceipt::sectionsOf(const OMShopingProfile& receipt) {
    kv::Dictionary titleRow, valueRow;
    auto root = kv::plist::readFile(kv::Bundle::pathForResource("Shoping", "plist"));
    if (root && root->isArray() && !root->array().empty() && root->array()[0].isArray() &&
        root->array()[0].array().size() >= 2) {
        const auto& first = root->array()[0].array();
        if (first[0].isDictionary()) titleRow = first[0].dictionary();
        if (first[1].isDictionary()) valueRow = first[1].dictionary();
    } else {
        kv::logError("receipt template Shoping.plist is missing or has no title and value rows");
    }
    kv::Array sections;
    const auto& transaction = receipt.Transaction();
    for (const auto& line : receipt.ShopingElements()) {
        if (line) sections.push_back(pair(titleRow, valueRow, titleOf(*line), valueOf(*line, transaction)));
    }
    sections.push_back(pair(titleRow, valueRow, CELocalizedText::textForKey("RefNum"),
                            transaction ? transaction->ReferralNumber() : std::string()));
    return kv::Value(sections);
}
