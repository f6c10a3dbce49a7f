#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace {

using kv::Value;

class StorageTest : public kvtest::AppTest {};

TEST_F(StorageTest, PropertyListRoundTripKeepsEveryKind) {
    Value v = kv::Dictionary{
        {"ServerUrl", Value("http://127.0.0.1:8080/")},
        {"Flag", Value(true)},
        {"Count", Value(int64_t{42})},
        {"Negative", Value(int64_t{-4321761})},
        {"Rate", Value(2.5)},
        {"List", kv::Array{Value("a"), Value("\xD8\xB3")}},
        {"Data", Value(kv::Bytes{0, 1, 255})},
        {"When", Value(kv::Date(1700000000))},
    };
    std::string path = kv::files::join(documents_, "x.plist");
    ASSERT_TRUE(kv::plist::writeFileAtomically(path, v));
    auto back = kv::plist::readFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, v) << back->toString();
}

TEST_F(StorageTest, BrokenPropertyListReadsAsNone) {
    std::string path = kv::files::join(documents_, "bad.plist");
    ASSERT_TRUE(kv::files::writeAtomically(path, "<plist><dict><key>a"));
    EXPECT_FALSE(kv::plist::readFile(path).has_value());
    EXPECT_FALSE(kv::plist::readFile(path + ".missing").has_value());
    EXPECT_THROW(kv::plist::parse("nonsense"), kv::Exception);
}

TEST_F(StorageTest, UserDefaultsPersistAcrossReloads) {
    auto& d = kv::UserDefaults::Current();
    EXPECT_TRUE(d.objectForKey("ApplicationLanguage").isNone());
    d.setObject("ApplicationLanguage", Value("fa"));
    d.reload();
    EXPECT_EQ(d.stringForKey("ApplicationLanguage"), "fa");
    d.removeObject("ApplicationLanguage");
    d.reload();
    EXPECT_EQ(d.stringForKey("ApplicationLanguage"), "");
}

TEST_F(StorageTest, BundleRefusesNamesThatLeaveIt) {
    EXPECT_EQ(kv::Bundle::pathForResource("../etc/passwd", ""), "");
    EXPECT_EQ(kv::Bundle::pathForResource("no-such-resource", "plist"), "");
    EXPECT_EQ(kv::Bundle::infoValue("CFBundleName"), "kelvad");
    EXPECT_FALSE(kv::Bundle::infoValue("CFBundleShortVersionString").empty());
}

TEST_F(StorageTest, LogLinesCarryTheirPrefixAndReachTheSink) {
    kv::logWarning("Version Incompatability");
    kv::logMessage(kv::LogLevel::Debug, "x");
    EXPECT_TRUE(log_.contains("WARNING: Version Incompatability"));
    EXPECT_EQ(log_.count("DEBUG: x"), 1u);
}

}  // namespace
