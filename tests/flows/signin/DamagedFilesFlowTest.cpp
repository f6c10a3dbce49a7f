// Broken local files: an address no sign-in can use, a registry or database
// that cannot be read, and a first load whose answers cannot be stored. The
// app neither stops nor shows an empty home without a word; against the demo
// bank on loopback, in Persian and English.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "tests/flows/FlowFixture.h"

namespace {

namespace fs = std::filesystem;

std::string randomBytes(size_t n) {
    std::mt19937 random(7);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(random());
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) { return kv::files::read(path).value_or(""); }

class DamagedFilesFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        DTDataContext::Current();  // the database in place, as after any start
    }
    std::string registryPath() const { return kv::files::join(documents_, "kelvad.plist"); }
    std::string databasePath() const { return kv::files::join(documents_, "kelvad.db"); }

    // The program ends: nothing of the registry or the database stays open
    // or in memory, so the files can be damaged as they would be between runs.
    void stop() {
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        kv::Paths::setDataRoot(dataRoot_ + "/elsewhere");
        CERegistry::Current();
        DTDataContext::Current();
        kv::Paths::setDataRoot(dataRoot_);
    }
    std::shared_ptr<WASignInViewController> signInScreen() const {
        return std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    }
    // Signs in as the demo customer at this address and waits for the home.
    void signInAt(const std::string& url) {
        auto screen = signInScreen();
        ASSERT_TRUE(screen);
        screen->ViewPageB()->txtServerUrl->TextCoeur()->setText(url);
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
        kv::RunLoop::Current().runUntilIdle();  // home turned to its welcome page
    }
};

TEST_P(DamagedFilesFlow, AnAddressNoSignInCanUseIsRefusedWithItsOwnText) {
    const std::string stored = WAWappConfigs::ServerUrl();
    auto screen = signInScreen();
    ASSERT_TRUE(screen);
    for (const std::string url :
         {"", "http://", "https://:8443/", "ftp://bank.example/", "bank.example", "http//bank.example"}) {
        SCOPED_TRACE(url);
        screen->ViewPageA()->txtUsername->setText("demo");
        screen->ViewPageA()->txtPassword->setText("demo1234");
        screen->ViewPageB()->txtServerUrl->TextCoeur()->setText(url);
        driver.tap(screen->ViewPageA()->btnSignIn);
        ASSERT_EQ(alertText(), text("WASignInView.InvalidServerUrl"));
        if (url.empty()) shoot("signin-empty-address");
        driver.tapPanelButton(0);
        EXPECT_EQ(WAWappConfigs::ServerUrl(), stored);
    }
    EXPECT_NE(text("WASignInView.InvalidServerUrl"), "WASignInView.InvalidServerUrl");
    kv::RunLoop::Current().advance(2.0);
    EXPECT_EQ(received("login"), 0u);
}

TEST_P(DamagedFilesFlow, ADamagedFileIsSetAsideAndTheSeedLetsTheCustomerSignIn) {
    const std::string seedRegistry = readFile(kv::Bundle::pathForResource("kelvad", "plist"));
    const std::string seedDatabase = readFile(kv::Bundle::pathForResource("kelvad", "db"));
    ASSERT_GT(seedDatabase.size(), 4096u);
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "<array>";
    struct Case {
        const char* what;
        bool registry;  // else the database
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"registry of random bytes", true, [](auto& path) { writeFile(path, randomBytes(900)); }},
        {"truncated registry", true, [](auto& path) { writeFile(path, readFile(path).substr(0, 200)); }},
        {"registry with an array at its root", true,
         [](auto& path) { ASSERT_TRUE(kv::plist::writeFileAtomically(path, kv::Value(kv::Array{kv::Value("x")}))); }},
        {"registry without a server address", true,
         [](auto& path) {
             auto content = kv::plist::readFile(path).value();
             content.mutableDictionary().erase("ServerUrl");
             ASSERT_TRUE(kv::plist::writeFileAtomically(path, content));
         }},
        {"registry nested 50,000 levels deep", true,
         [&](auto& path) { writeFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\">" + deep); }},
        {"empty database", false, [](auto& path) { writeFile(path, ""); }},
        {"database of random bytes", false, [](auto& path) { writeFile(path, randomBytes(8192)); }},
        {"truncated database", false, [&](auto& path) { writeFile(path, seedDatabase.substr(0, 4096 + 100)); }},
        {"corrupt database", false,
         [&](auto& path) {
             std::string bytes = seedDatabase;
             const std::string noise = randomBytes(bytes.size() - 4096);
             bytes.replace(4096, noise.size(), noise);  // every page but the first
             writeFile(path, bytes);
         }},
        {"read-only database", false,
         [&](auto& path) {
             std::string bytes = seedDatabase;
             bytes[18] = 3;  // a file format this SQLite may read but not write
             writeFile(path, bytes);
         }},
        {"database that cannot be opened", false,
         [](auto& path) {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.registry ? registryPath() : databasePath();
        for (const auto& entry : fs::directory_iterator(documents_)) {
            if (entry.path().string().find(".broken-") != std::string::npos) fs::remove_all(entry.path());
        }
        ASSERT_NO_FATAL_FAILURE(stop());
        c.damage(path);
        const std::string damaged = fs::is_regular_file(path) ? readFile(path) : "";
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(startProcess());

        // The sign-in screen reads the registry as it starts: the seed stands
        // in its place already. The database is first used at sign-in.
        if (c.registry) {
            EXPECT_EQ(readFile(path), seedRegistry);
        }

        // And the customer signs in, the lists are fetched and stored.
        ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_GT(OMDepositRepository::Current()->count(), 0u);
        EXPECT_TRUE(DTDataContext::Current()->executeSelectOnTable(DTTables::Deposits));

        // The damaged file is kept beside for a look, once, and logged.
        ASSERT_TRUE(fs::exists(path + ".broken-1"));
        EXPECT_FALSE(fs::exists(path + ".broken-2"));
        if (fs::is_regular_file(path + ".broken-1")) {
            EXPECT_EQ(readFile(path + ".broken-1"), damaged);
            EXPECT_EQ(fs::status(path + ".broken-1").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(log_.count(c.registry ? "ERROR: RegistryFileRead " : "ERROR: DatabaseFileRecreate, "), 1u);
        EXPECT_TRUE(log_.contains("; set aside as " + path + ".broken-1"));
        if (std::string(c.what) == "corrupt database") shoot("home-after-damaged-database");
    }
    EXPECT_FALSE(log_.contains("demo1234"));
}

TEST_P(DamagedFilesFlow, AFirstLoadWhoseAnswersCannotBeStoredSaysSo) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON deposits BEGIN SELECT RAISE(ABORT, 'full'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText(), text("WAWaitOnViewController.StoreFailure"));
    EXPECT_NE(text("WAWaitOnViewController.StoreFailure"), "WAWaitOnViewController.StoreFailure");
    EXPECT_EQ(stack().back(), "WASquareViewController");
    shoot("first-load-not-stored");
}

INSTANTIATE_TEST_SUITE_P(Languages, DamagedFilesFlow, ::testing::Values("fa", "en"));

}  // namespace
