#include <sys/stat.h>

#include <filesystem>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/CEStack.h"
#include "src/Core/Utilitys/CETitleValue.h"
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

TEST_F(RegistryTest, AFileDeletedAfterStartReadsAsEmptyUntilTheNextStart) {
    auto registry = CERegistry::Current();
    ASSERT_TRUE(kv::files::remove(path()));
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("ServerUrl").isNone());
    EXPECT_EQ(registry->setRegistryKeyValue("alice", "Username"), DTStorage::ReadOnly) << "not stored";
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_EQ(log_.count("ERROR"), 0u);
    auto next = restart();
    EXPECT_FALSE(next->getRegistryKeyValueForKeyName("ServerUrl").isNone());
    EXPECT_TRUE(next->getRegistryKeyValueForKeyName("Username").isNone());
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
    kv::Paths::setBundleDirectory("");
    EXPECT_TRUE(log_.contains("ERROR: , "));
    EXPECT_EQ(registry->setRegistryKeyValue("alice", "Username"), DTStorage::ReadOnly) << "not stored";
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_TRUE(registry->getRegistryKeyValueForKeyName("Username").isNone());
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
