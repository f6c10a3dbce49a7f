#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/CEStack.h"
#include "src/Core/Utilitys/CETitleValue.h"
#include "tests/support/StorageFaults.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class RegistryTest : public kvtest::AppTest {
protected:
    std::string path() { return kv::files::join(documents_, "kelvad.plist"); }
    // What the next start of the program does: a new registry over the same folder.
    CERegistryPtr restart() {
        kv::Paths::setDataRoot(dataRoot_ + "/other");
        CERegistry::Current();
        kv::Paths::setDataRoot(dataRoot_);
        return CERegistry::Current();
    }
    static kv::Value seed() { return kv::plist::readFile(kv::Bundle::pathForResource("kelvad", "plist")).value(); }
};

TEST_F(RegistryTest, FirstRunCopiesTheSeed) {
    auto registry = CERegistry::Current();
    EXPECT_TRUE(fs::exists(path()));
    EXPECT_EQ(registry->registryPath(), path());
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("ServerUrl").asText().rfind("http", 0), 0u);
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("RTGSServiceIsAvailable").isBool());
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());
}

TEST_F(RegistryTest, WritesAreReadBackAndNoValueRemovesTheKey) {
    auto registry = CERegistry::Current();
    registry->setRegistryKeyValue("alice", "Username");
    registry->setRegistryKeyValue(true, "Repository.Deposit.Checked");
    registry->setRegistryKeyValue("NTI|1|2|3|4|5", "TransferConstraints-NTI");
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("Username").asText(), "alice");
    EXPECT_EQ(restart()->getRegistryKeyValueForKeyName("TransferConstraints-NTI").asText(), "NTI|1|2|3|4|5");
    registry->setRegistryKeyValue(kv::Value(), "Username");
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Repository.Deposit.Checked").asBool());
    // Keys are case-sensitive.
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("serverurl").isNone());
}

TEST_F(RegistryTest, OnlyAChangedValueRewritesTheFile) {
    auto registry = CERegistry::Current();
    // Each write puts a new file in place, so the file's identity tells a write.
    const auto fileId = [&] {
        struct stat st {};
        return ::stat(path().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    registry->setRegistryKeyValue("alice", "Uzername");
    registry->setRegistryKeyValue(1, "AutoExchange");
    auto before = fileId();
    ASSERT_NE(before, 0u);
    registry->setRegistryKeyValue("alice", "Uzername");
    registry->setRegistryKeyValue(1, "AutoExchange");
    registry->setRegistryKeyValue(kv::Value(), "NoSuchKey");
    EXPECT_EQ(fileId(), before);
    // A new text, a value of another kind and a removal are written.
    const std::pair<kv::Value, std::string> writes[] = {
        {kv::Value("bob"), "Uzername"}, {kv::Value(true), "AutoExchange"}, {kv::Value(), "Uzername"}};
    for (const auto& [value, key] : writes) {
        SCOPED_TRACE(key);
        registry->setRegistryKeyValue(value, key);
        EXPECT_NE(fileId(), before);
        before = fileId();
        EXPECT_EQ(restart()->getRegistryKeyValueForKeyName(key), value);
        registry = CERegistry::Current();
    }
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("AutoExchange").isBool());
}

TEST_F(RegistryTest, SwitchesReadBooleansAndNumbersAndTheirDefault) {
    auto registry = CERegistry::Current();
    registry->setRegistryKeyValue(kv::Value(), "RTGSServiceIsAvailable");
    registry->setRegistryKeyValue(kv::Value(), "LoanPaymentIsAvailable");
    registry->setRegistryKeyValue(0, "ACHServiceIsAvailable");
    registry->setRegistryKeyValue(2, "AutoExchange");
    EXPECT_FALSE(registry->isSwitchOn("RTGSServiceIsAvailable", false));
    EXPECT_TRUE(registry->isSwitchOn("LoanPaymentIsAvailable", true));
    EXPECT_FALSE(registry->isSwitchOn("ACHServiceIsAvailable", true));
    EXPECT_TRUE(registry->isSwitchOn("AutoExchange", false));
}

TEST_F(RegistryTest, AFileDeletedAfterStartIsReplacedByTheSeedAtTheNextUse) {
    auto registry = CERegistry::Current();
    registry->setRegistryKeyValue("alice", "Username");
    ASSERT_TRUE(kv::files::remove(path()));
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("ServerUrl"), seed()["ServerUrl"]);
    EXPECT_EQ(kv::plist::readFile(path()), seed());
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());
    ASSERT_TRUE(kv::files::remove(path()));
    EXPECT_EQ(registry->setRegistryKeyValue("bob", "Username"), DTStorage::Writable);
    EXPECT_EQ(restart()->getRegistryKeyValueForKeyName("Username").asText(), "bob");
    EXPECT_EQ(log_.count("ERROR"), 0u);
    // Nothing to tell from here: the file was not damaged. Whoever owns the
    // stored data is asked for at the sign-in, as after a start without one.
    EXPECT_FALSE(registry->takeResetNotice());
}

// A registry that cannot serve, on a phone that cannot store the seed in its
// place: the seed's values serve the reads, so a sign-in reaches the bank;
// the writes answer why they are not kept, and the damaged file stays as it
// was. Told once. Once the phone stores again, the next use puts the seed in
// place, in the same run, and keeps the damaged file beside it.
TEST_F(RegistryTest, WithoutRoomForTheSeedItsValuesServeUntilItCanBeStored) {
    enum class Loss { EmptiedBeforeStart, UnreadableBeforeStart, EmptiedWhileRunning, DeletedWhileRunning };
    enum class Fault { NoRoom, ReadOnlyFolder };
    struct Case {
        const char* what;
        Loss loss;
        Fault fault;
    };
    const Case cases[] = {
        {"emptied, storage full", Loss::EmptiedBeforeStart, Fault::NoRoom},
        {"emptied, folder read-only", Loss::EmptiedBeforeStart, Fault::ReadOnlyFolder},
        {"unreadable, storage full", Loss::UnreadableBeforeStart, Fault::NoRoom},
        {"unreadable, folder read-only", Loss::UnreadableBeforeStart, Fault::ReadOnlyFolder},
        {"emptied while running, storage full", Loss::EmptiedWhileRunning, Fault::NoRoom},
        {"emptied while running, folder read-only", Loss::EmptiedWhileRunning, Fault::ReadOnlyFolder},
        {"deleted while running, storage full", Loss::DeletedWhileRunning, Fault::NoRoom},
        {"deleted while running, folder read-only", Loss::DeletedWhileRunning, Fault::ReadOnlyFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(documents_);
        restart()->setRegistryKeyValue("alice", "Uzername");
        kvtest::OrdinaryUser user(dataRoot_);
        ASSERT_TRUE(user.ok());
        const bool beforeStart = c.loss == Loss::EmptiedBeforeStart || c.loss == Loss::UnreadableBeforeStart;
        const auto lose = [&] {
            if (c.loss == Loss::DeletedWhileRunning) {
                ASSERT_TRUE(kv::files::remove(path()));
            } else {
                std::ofstream(path(), std::ios::trunc).close();
                ASSERT_EQ(fs::file_size(path()), 0u);
            }
            if (c.loss == Loss::UnreadableBeforeStart) ASSERT_EQ(::chmod(path().c_str(), 0), 0);
        };
        // Lost before the start, or while the app runs (before the phone
        // stopped storing: a read-only folder keeps its files as they are).
        CERegistryPtr registry = beforeStart ? nullptr : CERegistry::Current();
        ASSERT_NO_FATAL_FAILURE(lose());
        std::optional<kvtest::NoRoomForFiles> noRoom;
        if (c.fault == Fault::NoRoom) noRoom.emplace();
        // The app keeps its folder its own (0700) whenever it asks for it:
        // only the immutable mark keeps it read-only.
        bool marked = c.fault != Fault::ReadOnlyFolder;
        user.asStartingUser([&] { marked = marked || kvtest::refuseWrites(documents_, true, true); });
        if (!marked) {
            std::printf("[ SKIPPED  ] %s: only the superuser marks a folder immutable\n", c.what);
            continue;
        }
        const auto readOnly = [&](bool on) {
            bool done = false;
            user.asStartingUser([&] { done = kvtest::refuseWrites(documents_, on, true); });
            return done;
        };
        const std::shared_ptr<void> mend(nullptr, [&](void*) { readOnly(false); });
        log_.clear();
        if (beforeStart) registry = restart();

        // The seed's values, the bank's address among them; the owner is
        // nobody, so the sign-in asks the bank whose the stored data is.
        for (const char* key : {"ServerUrl", "ServerUrlVisible", "RTGSServiceIsAvailable"}) {
            EXPECT_EQ(registry->getRegistryKeyValueForKeyName(key), seed()[key]) << key;
        }
        EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Uzername").isNone());
        // A write that must be kept first hears why it is not, each time it is tried.
        const DTStorage refused = c.fault == Fault::NoRoom ? DTStorage::Full : DTStorage::ReadOnly;
        EXPECT_EQ(registry->setRegistryKeyValue("bob", "Uzername"), refused);
        EXPECT_EQ(registry->setRegistryKeyValue(kv::Value(std::string()), "Uzername", true), refused);
        EXPECT_EQ(registry->setRegistryKeyValue(seed()["ServerUrl"], "ServerUrl"), refused);
        EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Uzername").isNone());
        // The damaged file as it was, and nothing beside it.
        const bool damaged = c.loss != Loss::DeletedWhileRunning;
        EXPECT_EQ(fs::exists(path()), damaged);
        if (damaged) EXPECT_EQ(fs::file_size(path()), 0u);
        EXPECT_FALSE(fs::exists(path() + ".broken-1"));
        // Told once: a damaged file by the registry itself; a deleted one
        // when the sign-in sees the stored data owned by nobody.
        EXPECT_EQ(registry->takeResetNotice(), damaged);
        if (!damaged) EXPECT_TRUE(registry->takeResetNotice(true));
        EXPECT_FALSE(registry->takeResetNotice());
        EXPECT_FALSE(registry->takeResetNotice(true));

        // The phone stores again: the next use puts the seed in place.
        noRoom.reset();
        if (c.fault == Fault::ReadOnlyFolder) EXPECT_TRUE(readOnly(false));
        EXPECT_EQ(registry->getRegistryKeyValueForKeyName("ServerUrl"), seed()["ServerUrl"]);
        EXPECT_EQ(kv::plist::readFile(path()), seed());
        EXPECT_EQ(fs::exists(path() + ".broken-1"), damaged);
        if (damaged) EXPECT_EQ(fs::file_size(path() + ".broken-1"), 0u);
        EXPECT_EQ(registry->setRegistryKeyValue("bob", "Uzername"), DTStorage::Writable);
        EXPECT_FALSE(registry->takeResetNotice());
        EXPECT_EQ(restart()->getRegistryKeyValueForKeyName("Uzername").asText(), "bob");
        EXPECT_FALSE(fs::exists(path() + ".broken-2"));
        // Its cause logged once, not at every read.
        EXPECT_EQ(log_.count(damaged ? "ERROR: RegistryFileRead the registry file " : "ERROR: , the registry file "),
                  damaged ? 2u : 1u);
    }
}

// The temporary file of a write cut short by the app's end is removed at the
// next start; nothing else of a like name is.
TEST_F(RegistryTest, AStartRemovesTheTemporaryFilesOfWritesCutShort) {
    CERegistry::Current()->setRegistryKeyValue("alice", "Username");
    const std::vector<std::string> leftovers = {"kelvad.plist.tmp4242", "kelvad.plist.tmp7"};
    const std::vector<std::string> others = {"kelvad.plist.tmp",    "kelvad.plist.tmp12a",   "kelvad.plist.tmp12.bak",
                                             "kelvad.db.tmp4242",   "xkelvad.plist.tmp4242", "kelvad.plist.broken-1",
                                             "Kelvad.plist.tmp4242"};
    for (const auto& name : leftovers) ASSERT_TRUE(kv::files::writeAtomically(kv::files::join(documents_, name), "<"));
    for (const auto& name : others) ASSERT_TRUE(kv::files::writeAtomically(kv::files::join(documents_, name), "<"));
    auto registry = restart();
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(kv::files::join(documents_, name))) << name;
    for (const auto& name : others) EXPECT_TRUE(fs::exists(kv::files::join(documents_, name))) << name;
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("Username").asText(), "alice");
}

// The reset is told once a start, whichever way the sign-in asks.
TEST_F(RegistryTest, TheResetIsToldOnce) {
    struct Case {
        const char* what;
        bool damaged;  // the file damaged at the start, else found reset where it could not tell
    };
    for (const Case c : {Case{"a damaged file", true}, Case{"a reset the sign-in sees", false}}) {
        SCOPED_TRACE(c.what);
        if (c.damaged) ASSERT_TRUE(kv::files::writeAtomically(path(), ""));
        auto registry = restart();
        EXPECT_TRUE(registry->takeResetNotice(!c.damaged));
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(registry->takeResetNotice());
            EXPECT_FALSE(registry->takeResetNotice(true));
        }
    }
}

TEST_F(RegistryTest, AFileDamagedWhileRunningIsSetAsideAndTheSeedReadInstead) {
    auto registry = CERegistry::Current();
    registry->setRegistryKeyValue("alice", "Username");
    ASSERT_TRUE(kv::files::writeAtomically(path(), "not a property list"));
    EXPECT_EQ(registry->getRegistryKeyValueForKeyName("ServerUrl").asText().rfind("http", 0), 0u);
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());  // the seed's keys
    EXPECT_EQ(kv::files::read(path() + ".broken-1").value(), "not a property list");
    EXPECT_EQ(log_.count("ERROR: RegistryFileRead the registry file is not a property list; set aside as "), 1u);
    registry->setRegistryKeyValue("bob", "Username");
    EXPECT_EQ(restart()->getRegistryKeyValueForKeyName("Username").asText(), "bob");
}

TEST_F(RegistryTest, ADamagedSeedIsSetAsideOnceAndNeverOverAndOver) {
    const std::string bundle = dataRoot_ + "/bundle";
    kv::files::createDirectories(bundle);
    ASSERT_TRUE(kv::files::writeAtomically(bundle + "/kelvad.plist", "<plist><array/></plist>"));
    kv::Paths::setBundleDirectory(bundle);
    ASSERT_TRUE(kv::files::writeAtomically(path(), "garbage"));
    auto registry = CERegistry::Current();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("ServerUrl").isNone());
    registry->setRegistryKeyValue("alice", "Username");
    kv::Paths::setBundleDirectory("");
    EXPECT_TRUE(fs::exists(path() + ".broken-1"));
    EXPECT_FALSE(fs::exists(path() + ".broken-2"));
    EXPECT_EQ(kv::files::read(path()).value(), "<plist><array/></plist>");
}

TEST_F(RegistryTest, AMissingSeedLeavesTheRegistryWithoutAFile) {
    kv::files::createDirectories(dataRoot_ + "/bundle");
    kv::Paths::setBundleDirectory(dataRoot_ + "/bundle");
    auto registry = CERegistry::Current();
    EXPECT_TRUE(log_.contains("ERROR: , "));
    EXPECT_EQ(registry->setRegistryKeyValue("alice", "Username"), DTStorage::ReadOnly) << "not stored";
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("ServerUrl").isNone());
    kv::Paths::setBundleDirectory("");
}

TEST(TitleValueTest, DefaultsAndFields) {
    CETitleValue empty;
    EXPECT_EQ(empty.Title(), "");
    EXPECT_EQ(empty.Label(), "");
    EXPECT_TRUE(empty.Value().isNone());
    EXPECT_FALSE(empty.Checked());
    auto item = CETitleValue::initWithTitle("Saving", "0101");
    EXPECT_EQ(item->Title(), "Saving");
    EXPECT_EQ(item->Value().asText(), "0101");
    EXPECT_EQ(item->Label(), "");
    EXPECT_FALSE(item->Checked());
    item->setLabel("0101-22");
    item->setChecked(true);
    EXPECT_EQ(item->Label(), "0101-22");
    EXPECT_TRUE(item->Checked());
}

TEST(StackTest, LastInFirstOutAndAnEmptyPopIsAnError) {
    CEStack stack;
    EXPECT_TRUE(stack.isEmpty());
    stack.push("A");
    stack.push("B");
    EXPECT_EQ(stack.pop().asText(), "B");
    EXPECT_EQ(stack.pop().asText(), "A");
    EXPECT_TRUE(stack.isEmpty());
    try {
        stack.pop();
        ADD_FAILURE() << "no error";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "InvalidOperationException");
    }
    stack.push(1);
    stack.push(2);
    stack.clear();
    EXPECT_TRUE(stack.isEmpty());
}

}  // namespace
