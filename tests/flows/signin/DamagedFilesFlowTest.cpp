// Broken local files: an address no sign-in can use, a registry, preferences
// file or database that cannot be read (a NUL byte inside a text among them;
// a database that reads but cannot be written is kept, see LocalFilesNotice),
// a database another program holds, and a first load whose answers cannot be
// stored. The app neither stops nor shows an empty home without a word;
// against the demo bank on loopback, in Persian and English.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "tests/flows/FlowFixture.h"
#include "tests/support/StorageFaults.h"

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

// The property list at `path` with a NUL byte inside its first <string>.
void putNulInFirstString(const std::string& path) {
    std::string text = readFile(path);
    const size_t at = text.find("<string>");
    ASSERT_NE(at, std::string::npos) << path;
    text.insert(at + 9, 1, '\0');
    writeFile(path, text);
}

// The registry at `path` with this address and its field shown or hidden.
void storeAddress(const std::string& path, const std::string& url, bool visible) {
    auto content = kv::plist::readFile(path).value();
    content.mutableDictionary()["ServerUrl"] = kv::Value(url);
    content.mutableDictionary()["ServerUrlVisible"] = kv::Value(visible);
    ASSERT_TRUE(kv::plist::writeFileAtomically(path, content));
}

// Another program's hold on the database: an exclusive transaction on a
// connection of its own, let go `seconds` after it began (on a thread, while
// the app waits for it).
class LockHolder {
public:
    LockHolder(const std::string& path, double seconds) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        releaser_ = std::thread([this, seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            release();
        });
    }
    ~LockHolder() {
        if (releaser_.joinable()) releaser_.join();
    }
    void waitForRelease() {
        if (releaser_.joinable()) releaser_.join();
    }

private:
    void release() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    sqlite3* db_ = nullptr;
    std::thread releaser_;
};

class DamagedFilesFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        DTDataContext::Current();  // the database in place, as after any start
    }
    void TearDown() override {
        DTDataContext::setBusyTimeout(3.0);
        FlowFixture::TearDown();
    }
    std::string registryPath() const { return kv::files::join(documents_, "kelvad.plist"); }
    std::string databasePath() const { return kv::files::join(documents_, "kelvad.db"); }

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
        // The refusal names the field, which sits on the other page.
        ASSERT_EQ(alertText(),
                  Extender::replace(text("WASignInView.InvalidServerUrl"), "{0}", text("WASignInView.ServerUrl")));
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
    enum class File { Registry, Database, Preferences };
    struct Case {
        const char* what;
        File file;
        std::function<void(const std::string& path)> damage;
        bool setAside = true;  // else the file is kept as it is
    };
    const Case cases[] = {
        {"registry of random bytes", File::Registry, [](auto& path) { writeFile(path, randomBytes(900)); }},
        {"truncated registry", File::Registry, [](auto& path) { writeFile(path, readFile(path).substr(0, 200)); }},
        {"registry with a NUL in a text", File::Registry, [](auto& path) { putNulInFirstString(path); }},
        {"registry with an array at its root", File::Registry,
         [](auto& path) { ASSERT_TRUE(kv::plist::writeFileAtomically(path, kv::Value(kv::Array{kv::Value("x")}))); }},
        {"registry without a server address", File::Registry,
         [](auto& path) {
             auto content = kv::plist::readFile(path).value();
             content.mutableDictionary().erase("ServerUrl");
             ASSERT_TRUE(kv::plist::writeFileAtomically(path, content));
         }},
        {"registry with an unusable address in a hidden field", File::Registry,
         [](auto& path) { storeAddress(path, "http//bank.example", false); }},
        // The customer sees this one and mends it: theirs, kept.
        {"registry with an unusable address in a shown field", File::Registry,
         [](auto& path) { storeAddress(path, "http//bank.example", true); }, false},
        {"registry nested 50,000 levels deep", File::Registry,
         [&](auto& path) { writeFile(path, "<?xml version=\"1.0\"?><plist version=\"1.0\">" + deep); }},
        {"preferences with a NUL in a text", File::Preferences, [](auto& path) { putNulInFirstString(path); }},
        {"preferences of random bytes", File::Preferences, [](auto& path) { writeFile(path, randomBytes(300)); }},
        {"empty database", File::Database, [](auto& path) { writeFile(path, ""); }},
        {"database of random bytes", File::Database, [](auto& path) { writeFile(path, randomBytes(8192)); }},
        {"truncated database", File::Database,
         [&](auto& path) { writeFile(path, seedDatabase.substr(0, 4096 + 100)); }},
        {"corrupt database", File::Database,
         [&](auto& path) {
             std::string bytes = seedDatabase;
             const std::string noise = randomBytes(bytes.size() - 4096);
             bytes.replace(4096, noise.size(), noise);  // every page but the first
             writeFile(path, bytes);
         }},
        {"database that cannot be opened", File::Database,
         [](auto& path) {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts in the language of the run.
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(GetParam()));
        const std::string path = c.file == File::Registry   ? registryPath()
                                 : c.file == File::Database ? databasePath()
                                                            : kv::Paths::preferencesFile();
        for (const auto& aside : {path + ".broken-1", path + ".broken-2"}) fs::remove_all(aside);
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_TRUE(fs::exists(path));
        c.damage(path);
        const std::string damaged = fs::is_regular_file(path) ? readFile(path) : "";
        log_.clear();
        // The app starts, whatever the bytes.
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_TRUE(signInScreen());

        // The sign-in screen reads the registry as it starts: the seed stands
        // in its place already, and the customer is told, once. The database
        // is first used at sign-in.
        const bool registryReset = c.file == File::Registry && c.setAside;
        if (registryReset) {
            // The seed, and the interface language the start keeps beside it.
            auto held = kv::plist::readFile(path).value_or(kv::Value());
            ASSERT_TRUE(held.isDictionary());
            EXPECT_EQ(held["ApplicationLanguage"].asText(), GetParam());
            held.mutableDictionary().erase("ApplicationLanguage");
            EXPECT_EQ(held, kv::plist::parse(seedRegistry));
            EXPECT_EQ(alertText(), text("WASignInView.SettingsReset"));
            EXPECT_NE(text("WASignInView.SettingsReset"), "WASignInView.SettingsReset");
            if (std::string(c.what) == "registry with a NUL in a text") shoot("signin-settings-reset");
            driver.tapPanelButton(0);
        }
        // A preferences file set aside is told of as the app starts, the
        // language kept.
        if (c.file == File::Preferences) {
            EXPECT_EQ(alertText(), text("WAWapp.PreferencesReset"));
            EXPECT_EQ(language(), GetParam());
            driver.tapPanelButton(0);
        }
        EXPECT_EQ(alertText(), std::nullopt);
        if (!c.setAside) {
            EXPECT_EQ(readFile(path), damaged);
            EXPECT_EQ(WAWappConfigs::ServerUrl(), "http//bank.example");
        }

        // And the customer signs in, the lists are fetched and stored. A
        // database set aside is told of then, once, with what went with it.
        ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
        if (c.file == File::Database) {
            EXPECT_EQ(alertText(), text("WAWapp.DataSetAside"));
            EXPECT_NE(text("WAWapp.DataSetAside"), "WAWapp.DataSetAside");
            if (std::string(c.what) == "database of random bytes") shoot("database-set-aside");
            driver.tapPanelButton(0);
            ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
            kv::RunLoop::Current().runUntilIdle();
        }
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_GT(OMDepositRepository::Current()->count(), 0u);
        EXPECT_TRUE(DTDataContext::Current()->executeSelectOnTable(DTTables::Deposits));
        // Back at the sign-in page the reset is not told again, nor is a
        // database set aside at the next sign-in.
        app->NavigationController()->popToRootViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(alertText(), std::nullopt);
        if (c.file == File::Database) {
            if (auto session = EXSession::Current()) session->shut();
            ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
            EXPECT_EQ(alertText(), std::nullopt);
            app->NavigationController()->popToRootViewControllerAnimated(false);
            kv::RunLoop::Current().runUntilIdle();
        }

        if (!c.setAside) {
            EXPECT_FALSE(fs::exists(path + ".broken-1"));
            EXPECT_FALSE(log_.contains("set aside"));
            continue;
        }
        // The damaged file is kept beside for a look, once, and logged.
        ASSERT_TRUE(fs::exists(path + ".broken-1"));
        EXPECT_FALSE(fs::exists(path + ".broken-2"));
        if (fs::is_regular_file(path + ".broken-1")) {
            EXPECT_EQ(readFile(path + ".broken-1"), damaged);
            EXPECT_EQ(fs::status(path + ".broken-1").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
        const char* logged = c.file == File::Registry   ? "ERROR: RegistryFileRead "
                             : c.file == File::Database ? "ERROR: DatabaseFileRecreate, "
                                                        : "ERROR: UserDefaults: the preferences file ";
        EXPECT_EQ(log_.count(logged), 1u);
        EXPECT_TRUE(log_.contains("; set aside as " + path + ".broken-1"));
        if (std::string(c.what) == "corrupt database") shoot("home-after-damaged-database");
    }
    EXPECT_FALSE(log_.contains("demo1234"));
}

// A registry lost on a phone that cannot store the seed in its place: the
// seed's values serve (the bank's address among them), so the sign-in
// reaches the bank and asks it whose the stored data is; the customer then
// reads why they are not let in (who signs in is recorded first, and the
// phone stores nothing now), never a word about an address field they
// cannot see. Once the phone stores again, the next sign-in of the same run
// puts the seed in place and goes home, the damaged file kept beside it.
TEST_P(DamagedFilesFlow, ARegistryLostOnAPhoneThatCannotStoreLetsTheCustomerInOnceItCan) {
    // A bundle whose seed names the demo bank, as a deployment's names its bank.
    const std::string bundle = dataRoot_ + "/bundle";
    fs::create_directories(bundle);
    const std::string shipped = kv::Paths::bundleDirectory();
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "kelvad.plist") {
            fs::create_symlink(entry.path(), bundle / entry.path().filename());
        }
    }
    auto seed = kv::plist::readFile(kv::files::join(shipped, "kelvad.plist")).value();
    seed.mutableDictionary()["ServerUrl"] = kv::Value(endpoint_.url());
    ASSERT_TRUE(kv::plist::writeFileAtomically(bundle + "/kelvad.plist", seed));
    kv::Paths::setBundleDirectory(bundle);
    const std::shared_ptr<void> shippedAgain(nullptr, [](void*) { kv::Paths::setBundleDirectory(""); });
    ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
    const size_t deposits = OMDepositRepository::Current()->count();
    ASSERT_GT(deposits, 0u);

    enum class Loss { Emptied, Unreadable, DeletedWhileRunning };
    enum class Fault { NoRoom, ReadOnlyFolder };
    struct Case {
        const char* what;
        Loss loss;
        Fault fault;
        const char* picture;  // "" for none
    };
    const Case cases[] = {
        {"emptied, storage full", Loss::Emptied, Fault::NoRoom, ""},
        {"emptied, folder read-only", Loss::Emptied, Fault::ReadOnlyFolder, "registry-lost-read-only"},
        {"unreadable, storage full", Loss::Unreadable, Fault::NoRoom, ""},
        {"unreadable, folder read-only", Loss::Unreadable, Fault::ReadOnlyFolder, ""},
        {"deleted while running, storage full", Loss::DeletedWhileRunning, Fault::NoRoom, ""},
        {"deleted while running, folder read-only", Loss::DeletedWhileRunning, Fault::ReadOnlyFolder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(GetParam()));
        if (auto session = EXSession::Current()) session->shut();
        app->NavigationController()->popToRootViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_EQ(WAWappConfigs::Uzername(), "demo");
        for (const auto& aside : {registryPath() + ".broken-1", registryPath() + ".broken-2"}) fs::remove(aside);
        ASSERT_NO_FATAL_FAILURE(stop());
        // An unreadable file is unreadable only to an ordinary user.
        std::optional<kvtest::OrdinaryUser> user;
        if (c.loss == Loss::Unreadable) user.emplace(dataRoot_);
        const auto asStartingUser = [&](const std::function<void()>& work) {
            if (user) {
                user->asStartingUser(work);
            } else {
                work();
            }
        };
        const auto lose = [&] {
            if (c.loss == Loss::DeletedWhileRunning) {
                ASSERT_TRUE(fs::remove(registryPath()));
                return;
            }
            std::ofstream(registryPath(), std::ios::trunc).close();
            if (c.loss == Loss::Unreadable) fs::permissions(registryPath(), fs::perms::none);
        };
        std::optional<kvtest::NoRoomForFiles> noRoom;
        // The app keeps its folder its own (0700) whenever it asks for it:
        // only the immutable mark keeps it read-only.
        const auto readOnly = [&](bool on) {
            bool done = false;
            asStartingUser([&] { done = kvtest::refuseWrites(documents_, on, true); });
            return done;
        };
        const auto stopStoring = [&] {
            if (c.fault == Fault::NoRoom) {
                noRoom.emplace();
                return true;
            }
            return readOnly(true);
        };
        const std::shared_ptr<void> mend(nullptr, [&](void*) {
            noRoom.reset();
            readOnly(false);
        });
        const bool whileRunning = c.loss == Loss::DeletedWhileRunning;
        log_.clear();
        dispatcher_.clearReceived();
        if (!whileRunning) ASSERT_NO_FATAL_FAILURE(lose());
        if (!whileRunning && !stopStoring()) {
            std::printf("[ SKIPPED  ] %s: only the superuser marks a folder immutable\n", c.what);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_TRUE(signInScreen());
        if (whileRunning) {
            ASSERT_NO_FATAL_FAILURE(lose());
            if (!stopStoring()) {
                std::printf("[ SKIPPED  ] %s: only the superuser marks a folder immutable\n", c.what);
                continue;
            }
        } else {
            // Told once, as the sign-in screen shows: the settings are the seed's.
            EXPECT_EQ(alertText(), text("WASignInView.SettingsReset"));
            driver.tapPanelButton(0);
        }
        EXPECT_EQ(alertText(), std::nullopt);

        // The sign-in goes to the seed's address and the bank shows the
        // stored data is demo's; demo cannot be recorded, so is not let in.
        const char* refusal =
            c.fault == Fault::NoRoom ? "WASignInView.NotRecorded.StorageFull" : "WASignInView.NotRecorded.ReadOnly";
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
        EXPECT_EQ(alertText(), text(refusal));
        EXPECT_EQ(received("login"), 1u);
        EXPECT_EQ(stack().back(), "WASignInViewController");
        if (*c.picture) asStartingUser([&] { shoot(c.picture); });
        driver.tapPanelButton(0);
        EXPECT_EQ(alertText(), std::nullopt);
        // The lost file is as it was: nothing set aside, nothing written.
        EXPECT_EQ(fs::exists(registryPath()), !whileRunning);
        if (!whileRunning) EXPECT_EQ(fs::file_size(registryPath()), 0u);
        EXPECT_FALSE(fs::exists(registryPath() + ".broken-1"));

        // The phone stores again: the next sign-in of this run goes home
        // with what was stored, and the seed is in place with demo named.
        noRoom.reset();
        if (c.fault == Fault::ReadOnlyFolder) ASSERT_TRUE(readOnly(false));
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
        auto held = kv::plist::readFile(registryPath()).value_or(kv::Value());
        ASSERT_TRUE(held.isDictionary());
        EXPECT_EQ(held["ServerUrl"], seed["ServerUrl"]);
        EXPECT_EQ(held["Uzername"].asText(), "demo");
        EXPECT_EQ(fs::exists(registryPath() + ".broken-1"), !whileRunning);
        if (!whileRunning) EXPECT_EQ(fs::file_size(registryPath() + ".broken-1"), 0u);
        // Not told again: back at the sign-in screen, nor when it shows again.
        app->NavigationController()->popToRootViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_FALSE(log_.contains("demo1234"));
    }
}

// Another program holding the database is no damage: the app waits for it a
// bounded time, and when it is held longer, says that the data cannot be
// read now and keeps the file as it is.
TEST_P(DamagedFilesFlow, ADatabaseHeldByAnotherProgramIsWaitedForAndKept) {
    DTDataContext::setBusyTimeout(0.3);
    ASSERT_NO_FATAL_FAILURE(signInAt(endpoint_.url()));
    const size_t deposits = OMDepositRepository::Current()->count();
    ASSERT_GT(deposits, 0u);
    struct Case {
        const char* what;
        double held;  // seconds from the tap on sign in
        bool waitedOut;
    };
    const Case cases[] = {
        {"held for less than the wait", 0.1, false},
        // The wait may come twice: when the file is first checked, and when it is read.
        {"held for longer than the wait", 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(stop());
        const std::string stored = readFile(databasePath());
        log_.clear();
        dispatcher_.clearReceived();
        ASSERT_NO_FATAL_FAILURE(startProcess());
        auto screen = signInScreen();
        ASSERT_TRUE(screen);
        {
            LockHolder holder(databasePath(), c.held);
            signInAsDemo();
            ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
            if (c.waitedOut) {
                // Told, and nothing sent: the customer tries again later.
                EXPECT_EQ(alertText(), text("WASignInView.DataBusy"));
                EXPECT_NE(text("WASignInView.DataBusy"), "WASignInView.DataBusy");
                EXPECT_EQ(received("login"), 0u);
                EXPECT_TRUE(screen->ViewPageA()->btnSignIn->isEnabled());
                EXPECT_EQ(readFile(databasePath()), stored);
                shoot("signin-data-busy");
                driver.tapPanelButton(0);
                holder.waitForRelease();
                signInAsDemo();
                ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
            }
        }
        // Signed in on the file as it was: the stored deposits, no first load.
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
        EXPECT_FALSE(fs::exists(databasePath() + ".broken-1"));
        EXPECT_FALSE(log_.contains("DatabaseFileRecreate"));
        EXPECT_EQ(log_.contains("held by another program"), c.waitedOut);
    }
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
