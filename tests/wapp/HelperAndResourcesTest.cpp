// The application helper and the bundle's translator table, configuration
// dictionary and localisation tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <sqlite3.h>
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include "platform/ui/Image.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/support/StorageFaults.h"

namespace {

class HelperTest : public kvtest::ObjectModelStoreTest {
protected:
    // Both the app's own language key and the system's preferred-language list are set, then the
    // tables are reloaded; localised output such as digits, translator titles and error texts
    // changes only after the reload.
    void setLanguage(const std::string& language) {
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(language));
        kv::UserDefaults::Current().setObject("AppleLanguages", kv::Array{kv::Value(language)});
        kv::Localization::Current().reload();
    }
    // A plist that cannot be read records a nonfatal failure naming it and yields an empty value,
    // so the caller's own assertions on that value fail instead of the test crashing on a missing
    // file.
    static kv::Value bundlePlist(const std::string& name) {
        auto value = kv::plist::readFile(kv::Bundle::pathForResource(name, "plist"));
        EXPECT_TRUE(value) << name;
        return value ? *value : kv::Value();
    }
};

TEST_F(HelperTest, DecoratesAmountsInBothLanguages) {
    auto irr = OMCurrencyRepository::Current()->getBySign("IRR");
    ASSERT_TRUE(irr);
    struct Case {
        std::string language;
        kv::Decimal amount;
        std::string expected;
    };
    // The placeholder for an unknown amount depends on the current language, so it is captured
    // once per language before the table is built; the expected texts for `null` are whatever the
    // formatter gives, not a fixed string.
    const auto null = DecimalExtender::defaulValue();
    setLanguage("fa");
    const std::string nullFa = DecimalExtender::asString(null);
    setLanguage("en");
    const std::string nullEn = DecimalExtender::asString(null);
    // Each case runs twice, with IRR and with no currency, and both must give the same text. For
    // example, -1500 in Persian reads with Persian digits, thousands grouping and a trailing
    // minus, then the currency's description; in English it reads "-1,500 IRR".
    for (const auto& c : std::vector<Case>{
             {"fa", kv::Decimal(-1500), std::string("۱,۵۰۰- ") + irr->Description()},
             {"fa", kv::Decimal(0), std::string("۰ ") + irr->Description()},
             {"fa", kv::Decimal(1234567), std::string("۱,۲۳۴,۵۶۷ ") + irr->Description()},
             // Not known: the placeholder alone, as every unknown value reads.
             {"fa", null, nullFa},
             {"en", kv::Decimal(-1500), "-1,500 IRR"},
             {"en", kv::Decimal(0), "0 IRR"},
             {"en", null, nullEn},
         }) {
        setLanguage(c.language);
        EXPECT_EQ(WAHelper::decorateAmount(c.amount, irr), c.expected) << c.language;
        EXPECT_EQ(WAHelper::decorateAmount(c.amount, nullptr), c.expected) << c.language << " without a currency";
    }
    // The English placeholder must hold no digit, so an unknown value can never be read as an
    // amount.
    EXPECT_EQ(nullEn.find_first_of("0123456789"), std::string::npos);
}

// The images readied after the first frame: every image of the bundle's
// images folder, once for all its scales, each one the screens can find.
TEST_F(HelperTest, ScreenImagesNameEveryBundleImageOnce) {
    const auto names = WAWapp::ScreenImages();
    const std::set<std::string> unique(names.begin(), names.end());
    // Equal sizes of the list and its set mean no image is named twice, for instance once for each
    // scale of one file.
    EXPECT_EQ(unique.size(), names.size());
    for (const char* name : {"button-a", "ico-deposit", "app-textfield-bg", "ico_about"})
        EXPECT_TRUE(unique.count(name)) << name;
    for (const auto& name : names) {
        // Names carry neither the scale suffix nor the extension, and each one must still resolve
        // through `Image::named`.
        EXPECT_EQ(name.find('@'), std::string::npos) << name;
        EXPECT_EQ(name.find(".png"), std::string::npos) << name;
        EXPECT_TRUE(kv::ui::Image::named(name)) << name;
    }
}

TEST_F(HelperTest, TranslatorLookups) {
    setLanguage("fa");
    // Lookups are case-sensitive on the value: "ACTIVE" translates but "active" misses.
    // `translateFromBlock` answers "?" on any miss, whether of block or value, while
    // `itemTitleFromBlock` answers an empty string.
    EXPECT_EQ(WAHelper::translateFromBlock("LoanStatus", "ACTIVE"), "جاری");
    EXPECT_EQ(WAHelper::translateFromBlock("LoanStatus", "active"), "?");
    EXPECT_EQ(WAHelper::translateFromBlock("NoSuchBlock", "ACTIVE"), "?");
    EXPECT_TRUE(WAHelper::listOfTitleValueFromBlock("NoSuchBlock").empty());
    EXPECT_EQ(WAHelper::itemTitleFromBlock("DurationType", "Weekly"), "هفتگی");
    EXPECT_EQ(WAHelper::itemTitleFromBlock("DurationType", "weekly"), "");
    setLanguage("en");
    EXPECT_EQ(WAHelper::translateFromBlock("BillType", "2"), "Electricity");
    auto periodic = WAHelper::listOfTitleValueFromBlock("PeriodicType");
    // `ASSERT_EQ` stops here on a wrong count, so the indexing below never reads past the list.
    ASSERT_EQ(periodic.size(), 2u);
    EXPECT_EQ(periodic[0]->Title(), "Balance report");
    EXPECT_EQ(periodic[0]->Value().asText(), "PeriodicalBalance");
}

TEST_F(HelperTest, ConfigHoldsEveryKeyWithinTheFieldsLimits) {
    EXPECT_TRUE(WAHelper::missingConfigKeys().empty());
    // The configured number format is used as a pattern for `std::regex_match`, which must cover
    // the whole string; a leading "x" or a trailing space therefore fails to match.
    const std::regex pattern(WAHelper::configValueAsStringForKey("NumberFormatForDpos"));
    EXPECT_TRUE(std::regex_match("0201-4455667-1", pattern));
    EXPECT_FALSE(std::regex_match("x0201-4455667-1", pattern));
    EXPECT_FALSE(std::regex_match("0201-4455667-1 ", pattern));
    const auto number = [](const std::string& key) { return std::stoi(WAHelper::configValueAsStringForKey(key)); };
    // For each pair of length keys, the minimum is at least 1, the minimum is no more than the
    // maximum, and the maximum stays within the given limit. For example, the card PIN's maximum
    // may be at most 4.
    for (const auto& [min, max, limit] :
         std::vector<std::tuple<std::string, std::string, int>>{{"UsernameMinLength", "UsernameMaxLength", 15},
                                                                {"PasswordMinLength", "PasswordMaxLength", 15},
                                                                {"DpostPinMinLength", "DpostPinMaxLength", 8},
                                                                {"CardPinMinLength", "CardPinMaxLength", 4}}) {
        EXPECT_GE(number(min), 1) << min;
        EXPECT_LE(number(min), number(max)) << min;
        EXPECT_LE(number(max), limit) << max;
    }
    // A key the dictionary lacks must throw `kv::Exception` named "InvalidConfigKey"; if the call
    // returns normally, the test fails.
    try {
        WAHelper::configValueAsStringForKey("NoSuchKey");
        ADD_FAILURE() << "a missing key must raise";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "InvalidConfigKey");
    }
}

TEST_F(HelperTest, StartUpCheckNamesMissingConfigKeys) {
    // The real bundle must pass the start-up check without logging any error.
    EXPECT_TRUE(WAHelper::checkConfig());
    EXPECT_FALSE(log_.contains("ERROR: "));
    // A bundle whose dictionary lost two keys.
    const auto bundle = std::filesystem::path(dataRoot_) / "bundle";
    std::filesystem::create_directories(bundle);
    // The copy of the configuration written under the test's data root lacks two keys, and the
    // bundle directory is then pointed at that copy.
    auto config = bundlePlist("config");
    config.mutableDictionary().erase("CardPinMaxLength");
    config.mutableDictionary().erase("NumberFormatForDpos");
    ASSERT_TRUE(kv::plist::writeFileAtomically((bundle / "config.plist").string(), config));
    const auto original = kv::Paths::bundleDirectory();
    kv::Paths::setBundleDirectory(bundle.string());
    // The two keys are reported in the reverse of the order they were erased in, so the order
    // comes from the check's own key list, not from the dictionary.
    EXPECT_EQ(WAHelper::missingConfigKeys(), (std::vector<std::string>{"NumberFormatForDpos", "CardPinMaxLength"}));
    EXPECT_FALSE(WAHelper::checkConfig());
    // The bundle directory is restored as soon as the calls are made, so later lookups read the
    // real bundle again; the log check below does not depend on it.
    kv::Paths::setBundleDirectory(original);
    EXPECT_TRUE(
        log_.contains("ERROR: the bundle's configuration (config.plist) lacks NumberFormatForDpos, CardPinMaxLength"));
}

// Error entries have titles of the form "context|code", compared in lower case. An entry whose
// value starts with '@' is an alias and must name a title that appeared earlier; for example, a
// value of "@common|x" passes only if "common|x" is above it. Any other entry must have English
// text.
TEST_F(HelperTest, TranslatorHasFallbackAndNoForwardAliases) {
    const auto entries = bundlePlist("translator");
    ASSERT_TRUE(entries.isArray());
    std::set<std::string> seen;
    bool fallback = false;
    static const std::set<std::string> kContexts{
        "common",         "signin",         "card",           "loandetail",       "loanpayment", "billpayment",
        "transfernft",    "transferrtg",    "transferach",    "transfersot",      "iban",        "periodicadd",
        "periodiccancel", "changeusername", "changepassword", "changedepositpin", "payment"};
    std::set<std::string> contexts;
    for (const auto& entry : entries.array()) {
        if (entry["Block"].asText() != "ErrorMessage") continue;
        std::string title = entry["Title"].asText();
        for (auto& ch : title) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // `ASSERT_NE` stops the test on a title without '|', because `substr` would otherwise take
        // the whole title as the context.
        ASSERT_NE(title.find('|'), std::string::npos) << title;
        contexts.insert(title.substr(0, title.find('|')));
        // "common|unhandledexception" is the general failure text, and it must exist.
        fallback = fallback || title == "common|unhandledexception";
        const auto& value = entry["Value"].asText();
        ASSERT_FALSE(value.empty()) << title;
        if (value[0] == '@') {
            std::string target = value.substr(1);
            for (auto& ch : target) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(seen.count(target)) << title << " names " << target << ", which is not above it";
        } else {
            EXPECT_TRUE(entry["Value.en"].isText()) << title << " has no English text";
        }
        seen.insert(title);
    }
    EXPECT_TRUE(fallback);
    // The contexts found must equal the known set exactly: an extra context fails as surely as a
    // missing one.
    EXPECT_EQ(contexts, kContexts);
    // The builder finds the sign-in codes the simulator answers with.
    for (const std::string code : {"login_invalidUsernameOrPassword", "login_userLocked"}) {
        // The sign-in context must resolve both codes through the builder, not only appear in the
        // table.
        EXPECT_TRUE(WAErrorMessageBuilder::Current()->errorMessageWithContext("signin", code)) << code;
    }
}

TEST_F(HelperTest, LocalisationTablesHoldEveryKeyOfTheScreensInBothLanguages) {
    std::vector<std::string> keys;
    {
        // The key list skips blank lines and lines that start with '#'; more than 300 keys must
        // remain.
        auto list = kv::files::read(kvtest::testsDirectory() + "/wapp/ScreenKeys.txt");
        ASSERT_TRUE(list);
        std::istringstream lines(*list);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#') keys.push_back(line);
        }
    }
    ASSERT_GT(keys.size(), 300u);
    const auto fa = bundlePlist("Localizable-fa");
    const auto en = bundlePlist("Localizable-en");
    const std::regex placeholder(R"(\{[0-9]+\})");
    for (const auto& key : keys) {
        ASSERT_TRUE(fa[key].isText()) << key << " (fa)";
        ASSERT_TRUE(en[key].isText()) << key << " (en)";
        EXPECT_FALSE(fa[key].asText().empty()) << key;
        EXPECT_FALSE(en[key].asText().empty()) << key;
        // A Persian text equal to its own key counts as untranslated.
        EXPECT_NE(fa[key].asText(), key);
    }
    // Texts with {n} placeholders hold the same ones in both languages.
    for (const auto& [key, text] : fa.dictionary()) {
        std::set<std::string> a, b;
        const auto& other = en[key].asText();
        for (std::sregex_iterator i(text.asText().begin(), text.asText().end(), placeholder), e; i != e; ++i)
            a.insert(i->str());
        for (std::sregex_iterator i(other.begin(), other.end(), placeholder), e; i != e; ++i) b.insert(i->str());
        EXPECT_EQ(a, b) << key;
    }
}

TEST_F(HelperTest, PersianTextsSpellConfirmOneWay) {
    // The button that confirms reads the same on every screen and alert.
    const auto fa = bundlePlist("Localizable-fa");
    ASSERT_TRUE(fa.isDictionary());
    // The first spelling must appear in no Persian text, and the OK button must carry the second
    // one.
    for (const auto& [key, text] : fa.dictionary())
        EXPECT_EQ(text.asText().find("تایید"), std::string::npos) << key << ": " << text.asText();
    EXPECT_EQ(fa["UIAlertView.Button.OK"].asText(), "تأیید");
}

// Every table of the database, whichever repository holds it: after a
// clear-out only the reference data (the currency list) is left, in the file
// and in memory. A table whose repository the clear-out does not know keeps
// its row and fails here.
TEST_F(HelperTest, ClearDBKeepsOnlyTheReferenceData) {
    // The currency table is the only reference data; every other table is expected to be empty
    // after the clear-out.
    const std::set<std::string> reference{DTTables::Currencys};
    const auto path = DTDataContext::Current()->databasePath();
    {
        // A row in every table of the customer's, written by another connection.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        for (const auto& table : DTTables::all()) {
            if (reference.count(table)) continue;
            // Each table gets a default row through a separate connection, so only the file holds
            // these rows until the repositories are freed and read again.
            const auto sql = "INSERT INTO " + table + " DEFAULT VALUES";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        }
        sqlite3_close(db);
    }
    // The lists are read again, so every repository holds its table's rows.
    OMRepository::freeCurrentRepositories();
    std::map<std::string, std::string> rowsBefore;
    std::map<std::string, size_t> listedBefore;
    for (const auto& table : DTTables::all()) {
        auto repository = OMRepository::currentOfTable(table);
        ASSERT_TRUE(repository) << "no repository holds " << table;
        // `scalar` answers as text, so an empty table shows up as the string "0".
        rowsBefore[table] = peek().scalar("SELECT COUNT(*) FROM " + table);
        listedBefore[table] = repository->count();
        // A table whose insert failed above has no rows here and stops the test at these
        // assertions.
        ASSERT_NE(rowsBefore[table], "0") << table;
        ASSERT_GT(listedBefore[table], 0u) << table;
    }
    EXPECT_TRUE(WAHelper::clearDB());
    for (const auto& table : DTTables::all()) {
        auto repository = OMRepository::currentOfTable(table);
        ASSERT_TRUE(repository) << table;
        if (reference.count(table)) {
            EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM " + table), rowsBefore[table]) << table;
            EXPECT_EQ(repository->count(), listedBefore[table]) << table;
        } else {
            EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM " + table), "0") << table;
            EXPECT_EQ(repository->count(), 0u) << table;
        }
    }
}

// A table that cannot be emptied, first or last of the clear-out: nothing of
// the previous customer stays in memory, and the file is the seed again, so
// the clear-out says the data is gone (a caller must not say it was kept).
TEST_F(HelperTest, AClearOutThatFailsLeavesNothingOfTheCustomerBehind) {
    // A BEFORE DELETE trigger makes deletion from the refusing table abort. The first, a middle
    // and the last table of the clear-out are each tried, and the repositories are freed on each
    // pass, because the previous pass's `Current()` made new ones.
    for (const std::string refusing : {"billpayments", "deposits", "utilitybills"}) {
        SCOPED_TRACE(refusing);
        OMRepository::freeCurrentRepositories();
        const auto path = DTDataContext::Current()->databasePath();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            const auto sql = "INSERT INTO deposits (number) VALUES ('0201-1'); INSERT INTO " + refusing +
                             " DEFAULT VALUES; CREATE TRIGGER keep BEFORE DELETE ON " + refusing +
                             " BEGIN SELECT RAISE(ABORT, 'kept'); END;";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        // The repository is taken before the clear-out, so the checks can show that this same
        // object is emptied, not just replaced.
        auto held = OMDepositRepository::Current();
        ASSERT_GT(held->count(), 0u);
        // `clearDB` must answer true even though a delete failed, and the failure must be logged.
        EXPECT_TRUE(WAHelper::clearDB());
        EXPECT_TRUE(log_.contains("ERROR: RemoveEntity repository delete failure"));
        // Every list is gone from memory and the file is a fresh seed copy.
        EXPECT_EQ(held->count(), 0u);
        EXPECT_FALSE(OMDepositRepository::hasCurrent());
        EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM deposits"), "0");
        // No trigger and no deposit left, while the currencies remain, shows the file was replaced
        // by the seed copy rather than emptied table by table.
        EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger'"), "0");
        EXPECT_NE(peek().scalar("SELECT COUNT(*) FROM currencys"), "0");
        // A fresh `Current()` after the clear-out reads the new file and finds no deposits.
        EXPECT_EQ(OMDepositRepository::Current()->count(), 0u);
    }
}

// A file that can neither be emptied nor replaced keeps the data, and the
// clear-out says so.
TEST_F(HelperTest, AClearOutThatCannotReplaceTheFileSaysTheDataIsKept) {
    OMRepository::freeCurrentRepositories();
    const auto path = DTDataContext::Current()->databasePath();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "INSERT INTO deposits (number) VALUES ('0201-1'); CREATE TRIGGER keep BEFORE DELETE "
            "ON deposits BEGIN SELECT RAISE(ABORT, 'kept'); END;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    ASSERT_GT(OMDepositRepository::Current()->count(), 0u);
    // The folder takes no change: the file cannot be removed for the seed.
    const auto folder = std::filesystem::path(path).parent_path().string();
    // The folder is made to refuse writes so the file can be neither emptied nor replaced; where
    // this needs the superuser, the test is skipped.
    if (!kvtest::refuseWrites(folder, true, true)) GTEST_SKIP() << "only the superuser marks a folder immutable";
    const bool gone = WAHelper::clearDB();
    // The folder is restored before the checks, so a failing check cannot leave it locked for
    // later tests.
    EXPECT_TRUE(kvtest::refuseWrites(folder, false, true));
    EXPECT_FALSE(gone);
    // The single deposit row is still in the file, matching the false answer.
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM deposits"), "1");
}

}  // namespace
