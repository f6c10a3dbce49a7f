// The language defaults, the tall-layout rule and the registry accessors.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAUsername.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"
#include "tests/support/TestSupport.h"

namespace {

class ShellTest : public kvtest::AppTest {
protected:
    void TearDown() override {
        kv::ui::Screen::Current().resetMetrics();
        AppTest::TearDown();
    }
    static kv::UserDefaults& defaults() { return kv::UserDefaults::Current(); }
    static std::string first() {
        const auto list = defaults().objectForKey("AppleLanguages");
        return list.isArray() && !list.array().empty() ? list.array().front().asText() : "";
    }
};

TEST_F(ShellTest, ProcessEntryNormalisesTheLanguage) {
    struct Case {
        std::optional<std::string> stored;
        std::string language;
    };
    for (const auto& c :
         std::vector<Case>{{std::nullopt, "fa"}, {"fa", "fa"}, {"en", "en"}, {"de", "fa"}, {"EN", "fa"}}) {
        if (c.stored) defaults().setObject("ApplicationLanguage", kv::Value(*c.stored));
        else defaults().removeObject("ApplicationLanguage");
        setApplicationDefaultLanguageToPersian();
        EXPECT_EQ(defaults().stringForKey("ApplicationLanguage"), c.language) << c.stored.value_or("none");
        const auto list = defaults().objectForKey("AppleLanguages").array();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].asText(), c.language);
        EXPECT_EQ(list[1].asText(), c.language == "en" ? "fa" : "en");
    }
}

TEST_F(ShellTest, ApplicationLanguageReadsAndWrites) {
    defaults().removeObject("ApplicationLanguage");
    EXPECT_EQ(WAWapp::ApplicationLanguage(), 2);
    for (const auto& [given, stored] :
         std::vector<std::pair<int, std::string>>{{1, "en"}, {2, "fa"}, {0, "fa"}, {3, "fa"}}) {
        WAWapp::setApplicationLanguage(given);
        EXPECT_EQ(defaults().stringForKey("ApplicationLanguage"), stored) << given;
        EXPECT_EQ(WAWapp::ApplicationLanguage(), stored == "en" ? 1 : 2);
    }
    // Only the app's setting changes; the tables' list follows at the next start.
    defaults().setObject("AppleLanguages", kv::Array{kv::Value("fa"), kv::Value("en")});
    WAWapp::setApplicationLanguage(1);
    EXPECT_EQ(first(), "fa");
    WAWapp::setApplicationLanguageToDefault();
    EXPECT_EQ(first(), "en");
    // Another stored code leaves the list alone; a missing one becomes Persian.
    defaults().setObject("ApplicationLanguage", kv::Value("de"));
    WAWapp::setApplicationLanguageToDefault();
    EXPECT_EQ(first(), "en");
    defaults().removeObject("ApplicationLanguage");
    WAWapp::setApplicationLanguageToDefault();
    EXPECT_EQ(defaults().stringForKey("ApplicationLanguage"), "fa");
    EXPECT_EQ(first(), "fa");
}

TEST_F(ShellTest, TallLayoutsOnTallDoubleScaleScreensOnly) {
    struct Case {
        double scale, height;
        const char* name;
        const char* layout;
    };
    // Two tall variants keep their historical names; a name without a tall
    // variant stands for itself everywhere.
    for (const auto& c : std::vector<Case>{
             {2.0, 568, "VWInfoView", "VWInfoViewR"},
             {2.0, 568, "WASignInViewPage", "WASignInViewPagR"},
             {2.0, 568, "DGCardSecurityViewPage", "DGCardSecurityViewPagR"},
             {2.0, 568, "GTChooser", "GTChooser"},
             {2.0, 480, "WASignInViewPage", "WASignInViewPage"},
             {1.0, 568, "DGCardSecurityViewPage", "DGCardSecurityViewPage"},
             {1.0, 568, "VWInfoView", "VWInfoView"},
         }) {
        kv::ui::Screen::Current().setMetrics(c.scale, {320, c.height});
        EXPECT_EQ(VWLayoutName::resolve(c.name), c.layout) << c.name << " " << c.scale << " " << c.height;
    }
}

// User-name changes whose answers never came back: a sign-in under any of
// their new names may be the same customer (the bank's data tells, after the
// sign-in) and, once shown to be, settles them all as a confirmed change
// would; a sign-in under the old name shows none was made; any other name is
// another customer.
TEST_F(ShellTest, UnconfirmedUserNameChangesKeepTheCustomer) {
    using Who = WAUsername::Who;
    using Names = std::vector<std::string>;
    WAWappConfigs::setCahceUsername(true);
    const struct {
        const char* last;
        Names unconfirmed;
        const char* remembered;
        const char* typed;
        Who who;
        const char* offered;
        Names toTry;  // after a refusal under the typed name
        // After the sign-in went through as the stored customer.
        const char* lastAfter;
        const char* rememberedAfter;
    } cases[] = {
        {"demo", {}, "demo", "demo", Who::StoredCustomer, "demo", {}, "demo", "demo"},
        {"demo", {}, "demo", "sara", Who::Other, "demo", {}, "", ""},
        {"demo", {"sara"}, "demo", "sara", Who::MaybeStoredCustomer, "sara", {"demo"}, "sara", "sara"},
        {"demo", {"sara"}, "demo", "demo", Who::StoredCustomer, "sara", {"sara"}, "demo", "demo"},
        {"demo", {"sara"}, "demo", "ali", Who::Other, "sara", {}, "", ""},
        {"demo", {"sara\u06F2"}, "kept", "sara2", Who::MaybeStoredCustomer, "kept", {"demo"}, "sara2", "kept"},
        {"", {}, "", "demo", Who::StoredCustomer, "", {}, "demo", "demo"},
        // Two lost changes: the first may be the one the bank made.
        {"demo",
         {"demo2", "demo3"},
         "demo",
         "demo2",
         Who::MaybeStoredCustomer,
         "demo3",
         {"demo3", "demo"},
         "demo2",
         "demo2"},
        {"demo",
         {"demo2", "demo3"},
         "demo",
         "demo3",
         Who::MaybeStoredCustomer,
         "demo3",
         {"demo2", "demo"},
         "demo3",
         "demo3"},
        {"demo", {"demo2", "demo3"}, "demo", "demo", Who::StoredCustomer, "demo3", {"demo3", "demo2"}, "demo", "demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "/" + std::to_string(c.unconfirmed.size()) + "/" + c.typed);
        WAWappConfigs::setUzername(c.last);
        ASSERT_EQ(WAWappConfigs::setUzernamesUnconfirmed(c.unconfirmed), DTStorage::Writable);
        WAWappConfigs::setUsername(c.remembered);
        EXPECT_EQ(WAUsername::whoIs(c.typed), c.who);
        EXPECT_EQ(WAUsername::offered(), c.offered);
        EXPECT_EQ(WAUsername::otherNamesToTry(c.typed), c.toTry);
        if (c.who == Who::Other) continue;
        EXPECT_EQ(WAUsername::signedIn(c.typed), DTStorage::Writable);
        EXPECT_EQ(WAWappConfigs::Uzername(), c.lastAfter);
        EXPECT_EQ(WAWappConfigs::Username(), c.rememberedAfter);
        EXPECT_TRUE(WAWappConfigs::UzernamesUnconfirmed().empty()) << "settled either way";
        EXPECT_TRUE(CERegistry::Current()->getRegistryKeyValueForKeyName("UzernameUnconfirmed").isNone());
    }
    // A file from before kept one name as text.
    CERegistry::Current()->setRegistryKeyValue(kv::Value("sara"), "UzernameUnconfirmed");
    EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), Names{"sara"});
    WAWappConfigs::setUzernamesUnconfirmed({});

    // A confirmed change settles the earlier unknown ones.
    WAWappConfigs::setUzername("demo");
    WAWappConfigs::setUsername("demo");
    EXPECT_EQ(WAUsername::changeRequested("sara"), DTStorage::Writable);
    EXPECT_EQ(WAUsername::changeRequested("sara2"), DTStorage::Writable);
    EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), (Names{"sara", "sara2"}));
    EXPECT_EQ(WAWappConfigs::Uzername(), "demo");
    WAUsername::changed("demo", "nima");
    EXPECT_EQ(WAWappConfigs::Uzername(), "nima");
    EXPECT_EQ(WAWappConfigs::Username(), "nima");
    EXPECT_TRUE(WAWappConfigs::UzernamesUnconfirmed().empty());
    EXPECT_EQ(WAUsername::whoIs("sara"), Who::Other);
    // A refused change takes back only its own name: an earlier unknown one
    // under the same name, and the others, stay.
    WAUsername::changeRequested("sara");
    WAUsername::changeRequested("ali");
    WAUsername::changeRefused("ali", false);
    EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), Names{"sara"});
    WAUsername::changeRefused("sara", true);
    EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), Names{"sara"});
}

TEST_F(ShellTest, RegistryAccessors) {
    auto registry = CERegistry::Current();
    registry->setRegistryKeyValue(kv::Value(), "CacheUsername");
    registry->setRegistryKeyValue(kv::Value(), "Uzername");
    EXPECT_FALSE(WAWappConfigs::isCacheUsername());
    EXPECT_EQ(WAWappConfigs::Uzername(), "");
    WAWappConfigs::setCahceUsername(true);
    WAWappConfigs::setUzername("Demo");
    WAWappConfigs::setServerUrl("");
    EXPECT_TRUE(WAWappConfigs::isCacheUsername());
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("CacheUsername"), kv::Value(true));
    EXPECT_EQ(WAWappConfigs::Uzername(), "Demo");
    // An empty address is stored as it is.
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("ServerUrl").isText());
    EXPECT_EQ(WAWappConfigs::ServerUrl(), "");
}

TEST_F(ShellTest, UserNamesCompareInOneDigitForm) {
    struct Case {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"sara2024", "sara2024", true},
        {"sara2024", "sara\u06F2\u06F0\u06F2\u06F4", true},  // Persian digits
        {"sara2024", "sara\u0662\u0660\u0662\u0664", true},  // Arabic-Indic digits
        {"sara\u06F2\u06F0\u06F2\u06F4", "sara\u0662\u0660\u0662\u0664", true},
        {"sara2024", "sara2025", false},
        {"sara2024", "sara\u06F2\u06F0\u06F2\u06F5", false},
        {"sara2024", "Sara2024", false},  // only digits are folded
        {"sara2024", "sara202", false},
        {"\u0633\u0627\u0631\u0627", "\u0633\u0627\u0631\u0627", true},  // Persian letters stay as they are
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WAUsername::isSame(c.one, c.other), c.same) << c.one << " / " << c.other;
        EXPECT_EQ(WAUsername::isSame(c.other, c.one), c.same) << c.other << " / " << c.one;
    }
}

}  // namespace
