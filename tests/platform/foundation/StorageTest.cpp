/*
 * Exercises the storage layer that the kv foundation code builds on files: property lists written
 * and read back, and refused when damaged, too deeply nested or holding a NUL; atomic file writes
 * with owner-only permissions; reads of whole files and of their start; renaming broken files
 * aside; user defaults that persist and write only on change; the languages the environment names;
 * bundle look-ups; and log prefixes. Each test runs on the kvtest::AppTest fixture, whose
 * documents_, dataRoot_ and log_ members it uses. Two helpers, binaryChain and binaryDict, build
 * binary property lists byte by byte, so the parser can be fed shapes that no writer would
 * produce.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // One value of each stored kind, including a negative integer, a non-ASCII string, raw bytes
    // and a whole-second date, so the round trip checks every kind the writer and reader must
    // agree on.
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
    // On a mismatch, the printed form of what was read back shows which kind changed.
    EXPECT_EQ(*back, v) << back->toString();
}

TEST_F(StorageTest, BrokenPropertyListReadsAsNone) {
    std::string path = kv::files::join(documents_, "bad.plist");
    // The text stops partway through a key, so the file exists but cannot be parsed.
    ASSERT_TRUE(kv::files::writeAtomically(path, "<plist><dict><key>a"));
    EXPECT_FALSE(kv::plist::readFile(path).has_value());
    // A missing file also reads as no value rather than throwing; only parse, at the next line,
    // throws on bad text.
    EXPECT_FALSE(kv::plist::readFile(path + ".missing").has_value());
    EXPECT_THROW(kv::plist::parse("nonsense"), kv::Exception);
}

// A binary property list of `levels` arrays, each holding the next (twice
// when `shared`); the innermost is empty. With `cycle` the innermost holds the outermost.
std::string binaryChain(uint32_t levels, bool shared = false, bool cycle = false) {
    std::string out = "bplist00";
    std::vector<uint32_t> offsets;
    // Appends v as `width` big-endian bytes, most significant byte first; for example, be(258, 4)
    // appends 00 00 01 02.
    auto be = [&](uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    for (uint32_t i = 0; i < levels; ++i) {
        // Object i starts at this position in `out`, and the offset table written after the loop
        // lists these positions in object order.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        const bool last = i + 1 == levels;
        // Every non-last array refers to the next object (twice when shared). The last array holds
        // nothing, or with `cycle` a single reference back to object 0.
        const int refs = last ? (cycle ? 1 : 0) : (shared ? 2 : 1);
        // The array's reference count goes into the low bits of its marker byte, which caps it at
        // 15; this builder uses at most 2.
        out += static_cast<char>(0xA0 | refs);
        for (int r = 0; r < refs; ++r) be(last ? 0 : i + 1, 4);
    }
    // Recorded before the offset table is appended, so the trailer can point at where that table
    // starts.
    const uint64_t tableAt = out.size();
    for (uint32_t o : offsets) be(o, 4);
    out += std::string(6, '\0');
    out += static_cast<char>(4);  // offset width
    out += static_cast<char>(4);  // reference width
    // The trailer ends with three 8-byte fields: the object count, object 0 as the top, and where
    // the offset table starts.
    be(levels, 8);
    be(0, 8);
    be(tableAt, 8);
    return out;
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string xmlChain(int levels, const std::string& open = "<array>", const std::string& close = "</array>") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + repeat(open, levels) +
           repeat(close, levels) + "</plist>";
}

// Walks down the first element of each array or dictionary and counts the containers on that path.
// An empty container counts itself and ends the walk, so xmlChain(2), an array holding one empty
// array, gives 2. A scalar at the bottom adds nothing.
int depthOf(const Value& v) {
    int depth = 0;
    for (const Value* at = &v; at->isArray() || at->isDictionary(); ++depth) {
        if (at->isArray()) {
            if (at->array().empty()) return depth + 1;
            at = &at->array().front();
        } else {
            if (at->dictionary().empty()) return depth + 1;
            at = &at->dictionary().begin()->second;
        }
    }
    return depth;
}

TEST_F(StorageTest, NestingDeeperThanAnyOfOursIsNoPropertyList) {
    struct Case {
        const char* what;
        std::string text;
        // Each refused case must throw kv::Exception with the name and reason checked below. Any
        // other case must parse and reach exactly this depth.
        int depth;  // 0: refused
    } cases[] = {
        {"xml, 128 levels", xmlChain(128), 128},
        {"xml, 129 levels", xmlChain(129), 0},
        {"xml, 50,000 levels closed", xmlChain(50000), 0},
        {"xml, 50,000 levels never closed", "<plist version=\"1.0\">" + repeat("<array>", 50000), 0},
        {"xml dictionaries, 50,000 levels", xmlChain(50000, "<dict><key>k</key>", "</dict>"), 0},
        {"xml, self-closed containers beside the deepest do not nest",
         "<plist version=\"1.0\">" + repeat("<array>", 127) + repeat("<array/><dict/>", 200) + repeat("</array>", 127) +
             "</plist>",
         128},
        {"xml, tags inside a comment do not count",
         "<plist version=\"1.0\"><array><!-- " + repeat("<array>", 300) + " --><array/></array></plist>", 2},
        {"binary, 100 levels", binaryChain(100), 100},
        {"binary, 50,000 levels", binaryChain(50000), 0},
        {"binary, 15 levels each held twice", binaryChain(15, true), 15},
        {"binary, 60 levels each held twice (2^60 values)", binaryChain(60, true), 0},
        {"binary, a cycle", binaryChain(3, false, true), 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.depth == 0) {
            try {
                kv::plist::parse(c.text);
                // Reached only when parse returned without throwing on a case that must be
                // refused.
                ADD_FAILURE() << "parsed";
            } catch (const kv::Exception& e) {
                EXPECT_EQ(e.name(), "PropertyListParse");
                EXPECT_EQ(e.reason(), "not a property list");
            }
        } else {
            Value v;
            ASSERT_NO_THROW(v = kv::plist::parse(c.text));
            EXPECT_EQ(depthOf(v), c.depth);
        }
    }
}

// A binary property list of one dictionary whose key is the object `key`
// (marker and bytes) and whose value is the text "v".
std::string binaryDict(const std::string& key) {
    std::string out = "bplist00";
    // Each position here fits in one byte, so the offset table is three single bytes and the
    // trailer declares one-byte offsets and references.
    const char dictAt = static_cast<char>(out.size());
    // The dictionary's marker, then its key and value references: object 1 is the key, object 2
    // the value.
    out += "\xD1\x01\x02";
    const char keyAt = static_cast<char>(out.size());
    out += key;
    const char valueAt = static_cast<char>(out.size());
    out += "\x51v";
    const char tableAt = static_cast<char>(out.size());
    out += std::string{dictAt, keyAt, valueAt};
    // The trailer declares three objects, top object 0, and its last byte gives the offset table's
    // position in `out`.
    out += std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x03" + std::string(8, '\0') +
           std::string(7, '\0') + tableAt;
    return out;
}

// A NUL byte in a text: libplist reads it, then aborts the program on an
// assertion when the text is taken out. Refused in either form, as any text
// that is no property list.
TEST_F(StorageTest, ANulByteInsideATextIsNoPropertyList) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    // bplist00, one UTF-16 string object "a", U+0000, "b", its offset, the trailer.
    std::string binary = std::string("bplist00") + std::string("\x63\0a\0\0\0b", 7) + std::string("\x08", 1);
    binary += std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x01" + std::string(8, '\0') +
              std::string(7, '\0') + "\x0f";
    // 8 header bytes, the 7-byte string object, a 1-byte offset table and the 32-byte trailer
    // (6+2+7+1+8+7+1).
    ASSERT_EQ(binary.size(), 8u + 7 + 1 + 32);
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"xml, a NUL inside a string",
         head + "<key>ServerUrl</key><string>ab" + std::string(1, '\0') + "cd</string></dict></plist>"},
        {"xml, a NUL inside a key",
         head + "<key>Server" + std::string(1, '\0') + "Url</key><string>x</string></dict></plist>"},
        {"xml, a NUL between elements", head + std::string(1, '\0') + "</dict></plist>"},
        {"binary, a NUL inside a string", binary},
        {"binary, a NUL inside an ASCII key", binaryDict(std::string("\x55Se\0rl", 6))},
        {"binary, a NUL inside a UTF-16 key", binaryDict(std::string("\x62\0a\0\0", 5))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(kv::plist::parse(c.text), kv::Exception);
        // Each case is also written to disk and must read as no value through readFile, the path
        // that user data takes.
        const std::string path = kv::files::join(dataRoot_, "nul.plist");
        ASSERT_TRUE(kv::files::writeAtomically(path, c.text));
        EXPECT_FALSE(kv::plist::readFile(path).has_value());
    }
    // The same string without the NUL reads, and so do the same keys.
    std::string clean = binary;
    // Index 12 is the low byte of the middle UTF-16 unit: 8 header bytes, the marker at 8, the
    // unit for 'a' at 9 and 10, then 11 and 12. Setting it to 'x' turns the U+0000 into 'x'.
    clean[12] = 'x';
    EXPECT_EQ(kv::plist::parse(clean), Value("axb"));
    // The same keys with the NUL replaced must parse, so the refusals above come from the NUL
    // alone and not from how binaryDict lays out the file.
    EXPECT_EQ(kv::plist::parse(binaryDict(std::string("\x55Sexrl", 6))), Value(kv::Dictionary{{"Sexrl", Value("v")}}));
    EXPECT_EQ(kv::plist::parse(binaryDict(std::string("\x62\0a\0b", 5))), Value(kv::Dictionary{{"ab", Value("v")}}));
}

// The form holds a date as 32-bit seconds from 2001. A damaged file may
// read into a date beyond them (the fuzzers' 432-byte registry with one far
// date among the property-list seeds): written back, it stands at the
// nearest end of that range, and the rest of the file is written with it.
// Every date within the range comes back exact.
TEST_F(StorageTest, ADateBeyondTheFormsRangeIsWrittenBackAtItsNearestEnd) {
    constexpr double k2001 = 978307200.0;
    // k2001 is the seconds from 1970 to 2001. The range is a signed 32-bit count around it: 2^31
    // seconds before and 2^31 - 1 after.
    constexpr double kFirst = k2001 - 2147483648.0;  // 1933-12-13
    constexpr double kLast = k2001 + 2147483647.0;   // 2069-01-19
    const std::string path = kv::files::join(documents_, "dates.plist");

    const auto far = kv::files::read(kvtest::testsDirectory() + "/../fuzz/seeds/property_list/far-date.plist");
    ASSERT_TRUE(far.has_value());
    // The size is checked so that a changed seed fails here, not as an unexplained difference
    // further down.
    ASSERT_EQ(far->size(), 432u);
    Value registry = kv::plist::parse(*far);
    ASSERT_TRUE(registry["Repository.Deposit.Checked"].isDate());
    ASSERT_TRUE(kv::plist::writeFileAtomically(path, registry));
    auto back = kv::plist::readFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)["Repository.Deposit.Checked"].asDate().timeIntervalSince1970(), kFirst);
    // With the clamped date taken out of both, the rest of the read-back dictionary must equal
    // what was parsed, so clamping one date leaves the other entries untouched.
    back->mutableDictionary().erase("Repository.Deposit.Checked");
    registry.mutableDictionary().erase("Repository.Deposit.Checked");
    EXPECT_EQ(*back, registry);
    EXPECT_EQ(registry["ServerUrl"], Value("http://127.0.0.1:8080/kelvad"));

    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double seconds;  // since 1970
        double written;
    } cases[] = {
        {"now", 1700000000.0, 1700000000.0},
        // The form writes whole seconds.
        {"with a fraction", 1700000000.75, 1700000000.0},
        {"2001", k2001, k2001},
        {"1970", 0.0, 0.0},
        {"before 1970", -1000000000.0, -1000000000.0},
        {"the range's first second", kFirst, kFirst},
        {"the range's last second", kLast, kLast},
        {"a second after the range", kLast + 1, kLast},
        {"a second before the range", kFirst - 1, kFirst},
        {"far after", 1e19, kLast},
        {"far before", -1e19, kFirst},
        {"endless after", inf, kLast},
        {"endless before", -inf, kFirst},
        {"no number", std::numeric_limits<double>::quiet_NaN(), kFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(kv::plist::writeFileAtomically(path, Value(kv::Dictionary{{"When", Value(kv::Date(c.seconds))}})));
        auto read = kv::plist::readFile(path);
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE((*read)["When"].isDate());
        EXPECT_EQ((*read)["When"].asDate().timeIntervalSince1970(), c.written);
    }
}

TEST_F(StorageTest, TheDataFolderAndItsFilesAreTheOwnersOnly) {
    namespace fs = std::filesystem;
    // Masked with perms::all so setuid, setgid and sticky bits cannot affect the comparison.
    const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
    const auto ownerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;
    // A folder left open by an earlier version is closed too.
    fs::permissions(dataRoot_, fs::perms::all);
    const std::string documents = kv::Paths::documentsDirectory();
    EXPECT_EQ(mode(dataRoot_), fs::perms::owner_all);
    EXPECT_EQ(mode(documents), fs::perms::owner_all);

    const std::string path = kv::files::join(documents, "x.plist");
    ASSERT_TRUE(kv::files::writeAtomically(path, "one"));
    EXPECT_EQ(mode(path), ownerOnlyFile);
    // Opening the file to all before the rewrite shows that writeAtomically sets the mode on every
    // write, not only when it creates the file.
    fs::permissions(path, fs::perms::all);
    ASSERT_TRUE(kv::files::writeAtomically(path, "two"));  // a rewrite closes it again
    EXPECT_EQ(mode(path), ownerOnlyFile);
    EXPECT_EQ(kv::files::read(path), "two");
    for (auto& entry : fs::directory_iterator(documents)) {
        // Checks that no name containing ".tmp" remains in the folder after the atomic writes.
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);  // no temporary left
    }

    kv::UserDefaults::Current().setObject("ApplicationLanguage", Value("en"));
    // The preferences file that UserDefaults writes must also be owner-only. The key is removed
    // afterwards so later tests start without it.
    EXPECT_EQ(mode(kv::Paths::preferencesFile()), ownerOnlyFile);
    kv::UserDefaults::Current().removeObject("ApplicationLanguage");
}

TEST_F(StorageTest, AFileSetAsideKeepsItsContentUnderAFreeName) {
    namespace fs = std::filesystem;
    const std::string path = kv::files::join(documents_, "kelvad.plist");
    ASSERT_TRUE(kv::files::writeAtomically(path, "first"));
    // The first free suffix is .broken-1. Once that name is taken, the next call to setAside picks
    // .broken-2 and keeps the earlier file.
    EXPECT_EQ(kv::files::setAside(path), path + ".broken-1");
    ASSERT_TRUE(kv::files::writeAtomically(path, "second"));
    EXPECT_EQ(kv::files::setAside(path), path + ".broken-2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(kv::files::read(path + ".broken-1"), "first");
    EXPECT_EQ(kv::files::read(path + ".broken-2"), "second");
    // With no file at the path, setAside gives an empty string rather than a name.
    EXPECT_EQ(kv::files::setAside(path), "");  // nothing there
}

TEST_F(StorageTest, ReadingAFileGivesItsBytesOrAsManyAsAsked) {
    // Sizes around the growth steps of a read whose file size is not known.
    std::string big(200 * 1024 + 3, '\0');
    // Fills the buffer with varied bytes so a misplaced or repeated chunk would show up in the
    // comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    struct Case {
        std::string content;
        size_t start;
    };
    // A start beyond the content, as with big.size() + 1, must give the whole file, as substr does
    // when asked for more than there is.
    const Case cases[] = {{"", 24}, {"short", 24}, {std::string("a\0b", 3), 2}, {big, 24}, {big, big.size() + 1}};
    for (const auto& c : cases) {
        const std::string path = kv::files::join(documents_, "read.bin");
        ASSERT_TRUE(kv::files::writeAtomically(path, c.content));
        EXPECT_EQ(kv::files::read(path), c.content) << c.content.size();
        EXPECT_EQ(kv::files::readStart(path, c.start), c.content.substr(0, c.start)) << c.content.size();
    }
    EXPECT_EQ(kv::files::read(kv::files::join(documents_, "none.bin")), std::nullopt);
    EXPECT_EQ(kv::files::readStart(kv::files::join(documents_, "none.bin"), 24), std::nullopt);
    // A path that names a folder reads as no value, just as a missing file does.
    EXPECT_EQ(kv::files::read(documents_), std::nullopt);  // a folder is no file
    // A file whose size the system does not tell is read to its end.
    const auto status = kv::files::read("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

TEST_F(StorageTest, UserDefaultsPersistAcrossReloads) {
    auto& d = kv::UserDefaults::Current();
    // Expects the fixture to start with no stored ApplicationLanguage. The test removes the key
    // again at its end.
    EXPECT_TRUE(d.objectForKey("ApplicationLanguage").isNone());
    d.setObject("ApplicationLanguage", Value("fa"));
    // reload reads the file again, so the value seen afterwards is the one that was written to
    // disk.
    d.reload();
    EXPECT_EQ(d.stringForKey("ApplicationLanguage"), "fa");
    d.removeObject("ApplicationLanguage");
    d.reload();
    // A removed key reads back as an empty string through stringForKey.
    EXPECT_EQ(d.stringForKey("ApplicationLanguage"), "");
}

// A file that cannot be read is a reset, told once; a missing one is a
// first start, and no reset.
TEST_F(StorageTest, UserDefaultsTellOfAFileThatCouldNotBeReadOnce) {
    auto& d = kv::UserDefaults::Current();
    const std::string file = kv::Paths::preferencesFile();
    d.reload();
    EXPECT_FALSE(d.wasReset());
    // A missing file on first start is not a reset, so there is no notice to take.
    EXPECT_FALSE(d.takeResetNotice());
    d.setObject("ApplicationLanguage", Value("en"));
    d.reload();
    EXPECT_FALSE(d.wasReset());
    // Overwrites the preferences file with truncated XML so the next reload cannot parse it.
    ASSERT_TRUE(kv::files::writeAtomically(file, "<plist><dict><key>Applic"));
    d.reload();
    EXPECT_TRUE(d.objectForKey("ApplicationLanguage").isNone());
    EXPECT_TRUE(d.wasReset());
    EXPECT_TRUE(d.takeResetNotice());
    // takeResetNotice returns true once and then false, while wasReset stays true until a later
    // successful reload.
    EXPECT_FALSE(d.takeResetNotice());
    EXPECT_TRUE(d.wasReset()) << "the values still start from none";
    d.setObject("ApplicationLanguage", Value("en"));
    // Once a good file has been written and reloaded, the reset state clears.
    d.reload();
    EXPECT_FALSE(d.wasReset());
    EXPECT_FALSE(d.takeResetNotice());
    EXPECT_EQ(d.stringForKey("ApplicationLanguage"), "en");
    d.removeObject("ApplicationLanguage");
}

TEST_F(StorageTest, TheSystemsLanguagesComeInTheOrderTheEnvironmentGives) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // Records each variable's value, or its absence, so the loop at the end can restore the
        // environment exactly.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    struct Case {
        std::vector<std::pair<const char*, const char*>> set;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "en_US.UTF-8"}}, {"en"}},
        {{{"LANG", "fa_IR"}}, {"fa"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANGUAGE", "fa:en_GB:en"}, {"LANG", "de_DE.UTF-8"}}, {"fa", "en", "de"}},
        {{{"LC_ALL", "EN_us"}, {"LC_MESSAGES", "fa_IR"}, {"LANG", "en_US"}}, {"en", "fa"}},
        {{{"LANGUAGE", ":"}, {"LC_MESSAGES", "fa-IR"}}, {"fa"}},
    };
    for (const auto& c : cases) {
        // Every variable is cleared first so that a value set by an earlier case cannot leak into
        // this one.
        for (const char* name : names) unsetenv(name);
        std::string trace;
        for (const auto& [name, value] : c.set) {
            setenv(name, value, 1);
            trace += std::string(name) + "=" + value + " ";
        }
        EXPECT_EQ(kv::UserDefaults::systemLanguages(), c.languages) << trace;
    }
    for (const auto& [name, value] : saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

// Each write reaches the disk before it returns: a value set to what is
// stored already writes nothing (the file is replaced whole on a write, so
// its inode tells), and several keys go in one write.
TEST_F(StorageTest, UserDefaultsWriteOnlyWhatChanged) {
    auto& d = kv::UserDefaults::Current();
    const std::string file = kv::Paths::preferencesFile();
    auto inode = [&] {
        struct stat st {};
        // Returns 0 when stat fails, so a missing preferences file counts as never written.
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    // setObjects stores both keys in one write, which must create the file so it has an inode to
    // compare.
    d.setObjects({{"ApplicationLanguage", Value("fa")}, {"AppleLanguages", kv::Array{Value("fa"), Value("en")}}});
    const auto written = inode();
    ASSERT_NE(written, ino_t{0});
    d.setObject("ApplicationLanguage", Value("fa"));
    // Setting equal values, setting a missing key to none, and removing a key that was never set
    // must all leave the file untouched.
    d.setObjects({{"AppleLanguages", kv::Array{Value("fa"), Value("en")}}, {"Missing", Value()}});
    d.removeObject("NeverSet");
    EXPECT_EQ(inode(), written);
    struct Change {
        std::string key;
        Value value;
    };
    // A new value, a number of another kind, a removal: each is written.
    const Change changes[] = {{"AppleLanguages", kv::Array{Value("en"), Value("fa")}},
                              {"Count", Value(1)},
                              {"Count", Value(1.0)},
                              {"ApplicationLanguage", Value()}};
    for (const auto& c : changes) {
        const auto before = inode();
        d.setObject(c.key, c.value);
        EXPECT_NE(inode(), before) << c.key;
        d.reload();
        EXPECT_EQ(d.objectForKey(c.key).kind(), c.value.kind()) << c.key;
        EXPECT_EQ(d.objectForKey(c.key), c.value) << c.key;
    }
    // Removes the keys this test added so that the preferences hold no leftovers from it.
    d.setObjects({{"AppleLanguages", Value()}, {"Count", Value()}});
}

TEST_F(StorageTest, BundleRefusesNamesThatLeaveIt) {
    // A name that climbs out with ".." finds nothing, even though the target may exist on the
    // system.
    EXPECT_EQ(kv::Bundle::pathForResource("../etc/passwd", ""), "");
    EXPECT_EQ(kv::Bundle::pathForResource("no-such-resource", "plist"), "");
    EXPECT_EQ(kv::Bundle::infoValue("CFBundleName"), "kelvad");
    EXPECT_FALSE(kv::Bundle::infoValue("CFBundleShortVersionString").empty());
}

// A bundle of the test's own, set as the app's, put back afterwards.
class OwnBundleTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Keeps the app's bundle folder so TearDown can restore it before the base fixture's
        // teardown runs.
        saved_ = kv::Paths::bundleDirectory();
        bundle_ = kv::files::join(dataRoot_, "bundle");
        kv::files::createDirectories(bundle_);
        kv::Paths::setBundleDirectory(bundle_);
    }
    void TearDown() override {
        kv::Paths::setBundleDirectory(saved_);
        StorageTest::TearDown();
    }
    std::string put(const std::string& relative, const std::string& text) {
        const std::string path = kv::files::join(bundle_, relative);
        // Parent folders are created first so that nested paths such as help/en.lproj exist before
        // the write.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(kv::files::writeAtomically(path, text));
        return path;
    }
    void useLanguage(const char* language) {
        // Sets AppleLanguages to a single language; the look-ups in this fixture's tests choose
        // their language folder from that key.
        kv::UserDefaults::Current().setObject("AppleLanguages", kv::Array{Value(language)});
    }
    std::string saved_;
    std::string bundle_;
};

// Look-ups are answered from a listing of the bundle read once; files that
// come, go or gain a copy in a language folder afterwards are still found
// as the folders hold them.
TEST_F(OwnBundleTest, LookUpsFollowTheFoldersAndTheLanguage) {
    const auto plain = put("help/page.html", "plain");
    const auto english = put("help/en.lproj/page.html", "english");
    const auto root = put("page.png", "root");
    useLanguage("fa");
    // There is no fa.lproj, so with fa the look-up falls back to the copy outside any language
    // folder.
    EXPECT_EQ(kv::Bundle::pathForResource("page", "html"), plain);
    useLanguage("en");
    EXPECT_EQ(kv::Bundle::pathForResource("page", "html"), english);
    // page.png exists only at the bundle root and is found there, ahead of any subfolder.
    EXPECT_EQ(kv::Bundle::pathForResource("page", "png"), root) << "the root before its folders";

    EXPECT_EQ(kv::Bundle::pathForResource("late", "png"), "");
    const auto late = put("images/late.png", "late");
    // The file was put after earlier look-ups had run, so a listing kept from that time would
    // still miss it.
    EXPECT_EQ(kv::Bundle::pathForResource("late", "png"), late) << "a file added after the listing";

    std::filesystem::remove(english);
    // With the English copy removed, the look-up falls back to the plain copy rather than
    // returning the removed path.
    EXPECT_EQ(kv::Bundle::pathForResource("page", "html"), plain) << "a file removed after the listing";
    std::filesystem::remove(plain);
    EXPECT_EQ(kv::Bundle::pathForResource("page", "html"), "");
}

// The bundle's property lists are parsed once, and read again when the file
// is replaced.
TEST_F(OwnBundleTest, ABundlePropertyListIsReadAgainWhenReplaced) {
    const std::string path = kv::files::join(bundle_, "table.plist");
    ASSERT_TRUE(kv::plist::writeFileAtomically(path, kv::Array{Value("first")}));
    ASSERT_EQ(kv::plist::readFile(path), Value(kv::Array{Value("first")}));
    auto copy = *kv::plist::readFile(path);
    copy.mutableArray().push_back(Value("changed by a reader"));
    // readFile gives each caller a value of its own, so changing `copy` must not change what the
    // next read returns.
    EXPECT_EQ(kv::plist::readFile(path), Value(kv::Array{Value("first")})) << "a reader's change stays its own";
    ASSERT_TRUE(kv::plist::writeFileAtomically(path, kv::Array{Value("second")}));
    EXPECT_EQ(kv::plist::readFile(path), Value(kv::Array{Value("second")}));
    std::filesystem::remove(path);
    // Once the file is removed, a read finds nothing, even though it had been read before.
    EXPECT_FALSE(kv::plist::readFile(path).has_value());
}

TEST_F(StorageTest, LogLinesCarryTheirPrefixAndReachTheSink) {
    kv::logWarning("Version Incompatability");
    kv::logMessage(kv::LogLevel::Debug, "x");
    // log_ collects the lines sent to the sink. Each line is prefixed with its level, and the
    // Debug line must appear exactly once.
    EXPECT_TRUE(log_.contains("WARNING: Version Incompatability"));
    EXPECT_EQ(log_.count("DEBUG: x"), 1u);
}

}  // namespace
