// What the customer hears of their local files: a preferences file that
// cannot be read starts again in the language still known, and says so
// once; a database that can store nothing is used for what it holds, and
// the customer is told of it once, until it stores again. Against the demo
// bank on loopback, in Persian and English.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "tests/flows/FlowFixture.h"

namespace {

namespace fs = std::filesystem;

// The variables the system's language list is read from, set for a test and
// put back after it.
class SystemLanguages {
public:
    SystemLanguages() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~SystemLanguages() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // Only LANG set, to `lang` ("" for none at all).
    void set(const std::string& lang) {
        for (const char* name : kNames) unsetenv(name);
        if (!lang.empty()) setenv("LANG", lang.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

// Makes a file or folder refuse writes, or take them again: the immutable
// mark where the file system offers it (it holds for every user, the
// superuser too), else its write permissions.
bool protect(const std::string& path, bool on) {
    const bool folder = fs::is_directory(path);
    const int fd = ::open(path.c_str(), O_RDONLY | (folder ? O_DIRECTORY : 0));
    bool marked = false;
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            marked = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    if (!marked) {
        const auto mode = folder ? (on ? 0500 : 0700) : (on ? 0400 : 0600);
        if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) return false;
    }
    return true;
}

class LocalFilesNotice : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
    }
    void TearDown() override {
        // Whatever a test protected takes writes again, so its folder can go.
        for (const auto& path : protected_) protect(path, false);
        FlowFixture::TearDown();
    }
    std::string databasePath() const { return kv::files::join(documents_, "kelvad.db"); }
    std::string registryPath() const { return kv::files::join(documents_, "kelvad.plist"); }

    // The program ends: nothing of the files stays open or in memory.
    void stop() {
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        kv::Paths::setDataRoot(dataRoot_ + "/elsewhere");
        CERegistry::Current();
        DTDataContext::Current();
        kv::Paths::setDataRoot(dataRoot_);
        kv::UserDefaults::Current().reload();
    }
    void restart() {
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_NO_FATAL_FAILURE(startProcess());
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
        kv::RunLoop::Current().runUntilIdle();
    }
    // As home's exit does: the session shut, back at the sign-in screen.
    void backToSignIn() {
        if (auto session = EXSession::Current()) session->shut();
        app->NavigationController()->popToRootViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
    }
    void setProtected(const std::string& path, bool on) {
        ASSERT_TRUE(protect(path, on)) << path;
        if (on) protected_.push_back(path);
    }
    // Alerts on screen now, bottom first.
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> out;
        for (const auto& panel : kv::ui::ButtonPanel::visiblePanels()) {
            if (auto alert = std::dynamic_pointer_cast<kv::ui::AlertView>(panel)) out.push_back(alert->message());
        }
        return out;
    }

    // How many alerts on screen tell that nothing can be stored.
    long toldOfReadOnlyData() const {
        const auto texts = alertTexts();
        return std::count(texts.begin(), texts.end(), text("WAWapp.DataReadOnly"));
    }

    std::vector<std::string> protected_;
};

TEST_P(LocalFilesNotice, DamagedPreferencesKeepTheLanguageStillKnownAndSaySoOnce) {
    SystemLanguages system;
    struct Case {
        const char* what;
        const char* chosen;      // the language the customer had
        bool registryKeepsIt;    // the registry still holds its copy
        const char* systemLang;  // LANG of the system ("" none)
        const char* comesUp;     // the language the next start shows
    };
    const Case cases[] = {
        {"English, kept by the registry", "en", true, "fa_IR.UTF-8", "en"},
        {"Persian, kept by the registry", "fa", true, "en_US.UTF-8", "fa"},
        {"English, from the system's list", "en", false, "en_GB.UTF-8", "en"},
        {"Persian, from the system's list", "fa", false, "fa_IR", "fa"},
        {"unknown: a system language the app does not speak", "en", false, "de_DE.UTF-8", "fa"},
        {"unknown: no system language", "en", false, "C.UTF-8", "fa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system.set("");
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(c.chosen));
        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_EQ(language(), c.chosen);
        EXPECT_EQ(alertText(), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(stop());

        const std::string path = kv::Paths::preferencesFile();
        for (const auto& aside : {path + ".broken-1", path + ".broken-2"}) fs::remove_all(aside);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x01\x02 not a property list";
        if (!c.registryKeepsIt) {
            CERegistry::Current()->setRegistryKeyValue(kv::Value(), "ApplicationLanguage");
            ASSERT_NO_FATAL_FAILURE(stop());
        }
        system.set(c.systemLang);
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(startProcess());

        // The language still known, for the texts and for the direction.
        EXPECT_EQ(language(), c.comesUp);
        EXPECT_EQ(kv::Localization::Current().language(), c.comesUp);
        EXPECT_EQ(app->Window()->textDirection(), std::string(c.comesUp) == "en" ? kv::ui::TextDirection::LeftToRight
                                                                                 : kv::ui::TextDirection::RightToLeft);
        EXPECT_TRUE(fs::exists(path + ".broken-1"));
        // Told once, in that language.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{text("WAWapp.PreferencesReset")});
        EXPECT_NE(text("WAWapp.PreferencesReset"), "WAWapp.PreferencesReset");
        if (std::string(c.what).rfind("English, from", 0) == 0 || std::string(c.what).rfind("Persian, from", 0) == 0)
            shoot(std::string("preferences-reset-") + c.comesUp);
        driver.tapPanelButton(0);
        EXPECT_EQ(alertText(), std::nullopt);
        // The customer signs in as usual; the sign-in screen does not tell again.
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
        EXPECT_EQ(alertText(), std::nullopt);

        // The next start reads the new file: the same language, and nothing told.
        system.set(std::string(c.comesUp) == "en" ? "fa_IR.UTF-8" : "en_US.UTF-8");
        ASSERT_NO_FATAL_FAILURE(restart());
        EXPECT_EQ(language(), c.comesUp);
        EXPECT_EQ(alertText(), std::nullopt);
    }
}

// A preferences file that is missing is a first start, not a reset: Persian,
// whatever the system speaks, and nothing told.
TEST_P(LocalFilesNotice, AMissingPreferencesFileIsAFirstStartInPersian) {
    SystemLanguages system;
    ASSERT_NO_FATAL_FAILURE(stop());
    fs::remove(kv::Paths::preferencesFile());
    fs::remove(registryPath());
    system.set("en_US.UTF-8");
    ASSERT_NO_FATAL_FAILURE(startProcess());
    EXPECT_EQ(language(), "fa");
    EXPECT_EQ(alertText(), std::nullopt);
}

TEST_P(LocalFilesNotice, ADatabaseThatStoresNothingIsToldOnceUntilItStoresAgain) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const size_t deposits = OMDepositRepository::Current()->count();
    ASSERT_GT(deposits, 0u);
    EXPECT_EQ(alertText(), std::nullopt) << "a database that stores is not told of";
    struct Case {
        const char* what;
        bool file;    // the database file refuses writes
        bool folder;  // its folder takes no new file (no journal)
    };
    // Without the superuser's immutable mark, an owner may still move a
    // write-protected file: its folder is protected with it then.
    const bool markable = ::geteuid() == 0;
    const Case cases[] = {
        {"write-protected file", true, !markable},
        {"folder that takes no new file", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(stop());
        const std::string stored = kv::files::read(databasePath()).value_or("");
        if (c.file) ASSERT_NO_FATAL_FAILURE(setProtected(databasePath(), true));
        if (c.folder) ASSERT_NO_FATAL_FAILURE(setProtected(documents_, true));
        ASSERT_NE(::access(c.file ? databasePath().c_str() : documents_.c_str(), W_OK), 0);
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(startProcess());
        EXPECT_EQ(alertText(), std::nullopt) << "the database is first used at sign-in";

        // The stored rows are shown, and the customer is told over home.
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_TRUE(DTDataContext::Current()->isReadOnly());
        EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
        EXPECT_EQ(toldOfReadOnlyData(), 1);
        EXPECT_NE(text("WAWapp.DataReadOnly"), "WAWapp.DataReadOnly");
        EXPECT_TRUE(log_.contains("WARNING: the database file is read-only"));
        if (c.file) shoot("database-read-only");
        while (alertText()) driver.tapPanelButton(0);
        // The file stays as it was: kept, not set aside.
        EXPECT_EQ(kv::files::read(databasePath()).value_or(""), stored);
        EXPECT_FALSE(fs::exists(databasePath() + ".broken-1"));

        // Not again in this process, nor at the next start while it lasts.
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(toldOfReadOnlyData(), 0);
        while (alertText()) driver.tapPanelButton(0);
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_TRUE(DTDataContext::Current()->isReadOnly());
        EXPECT_EQ(toldOfReadOnlyData(), 0);
        while (alertText()) driver.tapPanelButton(0);
        backToSignIn();

        // Once it stores again, nothing is told; a new case is told again.
        ASSERT_NO_FATAL_FAILURE(stop());
        if (c.file) ASSERT_NO_FATAL_FAILURE(setProtected(databasePath(), false));
        if (c.folder) ASSERT_NO_FATAL_FAILURE(setProtected(documents_, false));
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_FALSE(DTDataContext::Current()->isReadOnly());
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_NO_FATAL_FAILURE(setProtected(c.file ? databasePath() : documents_, true));
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(toldOfReadOnlyData(), 1);
        while (alertText()) driver.tapPanelButton(0);
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_NO_FATAL_FAILURE(setProtected(c.file ? databasePath() : documents_, false));
        if (c.file && c.folder) ASSERT_NO_FATAL_FAILURE(setProtected(documents_, false));
        // Stored again: the next case starts untold.
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
    }
    EXPECT_FALSE(log_.contains("demo1234"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalFilesNotice, ::testing::Values("fa", "en"));

}  // namespace
