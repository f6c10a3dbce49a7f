/*
 * Shared test helpers: hexadecimal text made into bytes, the folders tests write to and read from,
 * and a fixture giving each test a fresh app. SetUp makes a unique temporary data root and points
 * the paths at it before it takes the documents folder or reloads user defaults and localization.
 * It then turns log echo off and resets the main run loop onto its virtual clock. TearDown resets
 * the loop again, turns echo back on and deletes the whole root.
 */
#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace kvtest {

namespace fs = std::filesystem;

// nibble is -1 while no high digit waits. Any non-hex character is skipped, even inside a pair, so
// "0 1" gives 0x01, "A f" gives 0xAF, and an odd last digit is dropped.
std::vector<uint8_t> hex(std::string_view text) {
    std::vector<uint8_t> out;
    int nibble = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<uint8_t>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

std::string outputDirectory() {
    const char* env = std::getenv("KV_TEST_OUTPUT");
    // KV_TEST_OUTPUT overrides the temporary folder, and the folder is created on every call, so
    // callers can write into it at once.
    std::string dir = env ? env : (fs::temp_directory_path() / "kelvad-test-output").string();
    kv::files::createDirectories(dir);
    return dir;
}

std::string testsDirectory() { return KV_TESTS_DIR; }
std::string buildDirectory() { return KV_BUILD_DIR; }

void AppTest::SetUp() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::string pattern = (fs::temp_directory_path() / "kelvad-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dataRoot_ = buf.data();
    // The root is set first; the documents folder and both reloads come after it.
    kv::Paths::setDataRoot(dataRoot_);
    documents_ = kv::Paths::documentsDirectory();
    kv::UserDefaults::Current().reload();
    kv::Localization::Current().reload();
    kv::setLogEcho(false);
    auto& loop = kv::RunLoop::Current();
    loop.reset();
    loop.useVirtualClock(true);
}

void AppTest::TearDown() {
    auto& loop = kv::RunLoop::Current();
    loop.reset();
    kv::setLogEcho(true);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dataRoot_, ec);
}

void AppTest::copySeed(const std::string& name, const std::string& type) {
    std::string from = kv::Bundle::pathForResource(name, type);
    ASSERT_FALSE(from.empty()) << "no bundle resource " << name << "." << type;
    ASSERT_TRUE(kv::files::copy(from, kv::files::join(documents_, name + "." + type)));
}

}  // namespace kvtest
