/*
 * Tests the byte-array stream and the typed big-endian reader built over it. It covers bulk reads
 * and argument errors of the array stream, then numbers, modified UTF-8 texts, end of data and
 * malformed-text errors of the reader. Most reader tests are parameterized, so each runs once over
 * a J2CByteArrayInputStream and once over TrickleStream, which yields one byte per bulk read; both
 * reader paths must give the same results. Cases mostly build a fresh reader and then check that
 * read() returns -1, which shows the typed read consumed exactly its own bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "j2c/J2CByteArrayInputStream.h"
#include "j2c/J2CDataInputStream.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"
#include "platform/foundation/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using kvtest::hex;

// Wraps a vector in the shared const buffer that J2CByteArrayInputStream takes.
std::shared_ptr<const Bytes> shared(Bytes b) { return std::make_shared<const Bytes>(std::move(b)); }

// A stream that hands out one byte per bulk read, so the typed reader takes
// its general path instead of reading a byte array in place.
class TrickleStream : public J2CInputStream {
public:
    explicit TrickleStream(Bytes b) : bytes_(std::move(b)) {}
    int32_t read() override { return pos_ < bytes_.size() ? bytes_[pos_++] : -1; }
    // Copies at most one byte per call, whatever len asks. At the end it returns -1 before looking
    // at len, so a zero-length read at the end gives -1, as the byte-array stream does.
    int32_t readWithByteArray(Bytes* b, int32_t off, int32_t len) override {
        if (pos_ >= bytes_.size()) return -1;
        if (len == 0) return 0;
        (*b)[static_cast<size_t>(off)] = bytes_[pos_++];
        return 1;
    }
    // Always -1, however many bytes remain.
    int64_t available() const override { return -1; }

private:
    Bytes bytes_;
    // Index of the next byte to hand out; when it reaches bytes_.size() the stream is at its end.
    size_t pos_ = 0;
};

// Every typed read runs over both kinds of inner stream.
class ReaderTest : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter picks the inner stream: true wraps the bytes in a TrickleStream, false
    // wraps a shared copy in a J2CByteArrayInputStream.
    std::unique_ptr<J2CDataInputStream> reader(const Bytes& b) {
        if (GetParam()) return std::make_unique<J2CDataInputStream>(std::make_shared<TrickleStream>(b));
        return std::make_unique<J2CDataInputStream>(std::make_shared<J2CByteArrayInputStream>(shared(b)));
    }
};

// Runs every TEST_P twice, and names the two instances ByteArray and Trickle after their stream.
INSTANTIATE_TEST_SUITE_P(Streams, ReaderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Trickle" : "ByteArray"; });

// Single reads return bytes as 0 to 255 without sign extension, so FF gives 255, then -1 once the
// bytes are used up; available() is 0 at that point.
TEST(ByteArrayInputStream, ReadsBytesThenMinusOne) {
    J2CByteArrayInputStream empty(shared({}));
    EXPECT_EQ(empty.read(), -1);
    J2CByteArrayInputStream s(shared(hex("00 FF 7F")));
    EXPECT_EQ(s.read(), 0);
    EXPECT_EQ(s.read(), 255);
    EXPECT_EQ(s.read(), 127);
    EXPECT_EQ(s.read(), -1);
    EXPECT_EQ(s.available(), 0);
}

// Bulk reads copy into b starting at off and return the count copied. The 0xEE filler shows that
// every other byte of b stays as it was.
TEST(ByteArrayInputStream, BulkReads) {
    J2CByteArrayInputStream s(shared(hex("01 02 03 04 05")));
    Bytes b(10, 0xEE);
    EXPECT_EQ(s.readWithByteArray(&b, 0, 0), 0);  // before the end: 0, nothing moves
    EXPECT_EQ(s.readWithByteArray(&b, 2, 3), 3);
    EXPECT_EQ(b, hex("EE EE 01 02 03 EE EE EE EE EE"));
    EXPECT_EQ(s.readWithByteArray(&b, 0, 10), 2);  // fewer left than asked
    EXPECT_EQ(b, hex("04 05 01 02 03 EE EE EE EE EE"));
    EXPECT_EQ(s.readWithByteArray(&b, 0, 0), -1);  // at the end, even for length 0
    EXPECT_EQ(s.readWithByteArray(&b, 0, 4), -1);
}

// The argument checks throw before any byte is taken, so the stream still starts at its first byte
// afterwards.
TEST(ByteArrayInputStream, BadArgumentsAreRuntimeErrorsNotStreamErrors) {
    J2CByteArrayInputStream s(shared(hex("01 02")));
    Bytes b(4);
    EXPECT_THROW(s.readWithByteArray(nullptr, 0, 1), J2CNullPointerException);
    EXPECT_THROW(s.readWithByteArray(&b, -1, 1), J2CIndexOutOfBoundsException);
    EXPECT_THROW(s.readWithByteArray(&b, 0, -1), J2CIndexOutOfBoundsException);
    // off 3 plus len 2 is 5, which exceeds the four-byte buffer.
    EXPECT_THROW(s.readWithByteArray(&b, 3, 2), J2CIndexOutOfBoundsException);
    // Both values are near INT32_MAX, so their sum overflows int32; the stream is expected to
    // throw rather than accept a wrapped sum.
    EXPECT_THROW(s.readWithByteArray(&b, INT32_MAX, INT32_MAX), J2CIndexOutOfBoundsException);
    EXPECT_EQ(s.read(), 1);  // nothing was consumed
    // A null buffer is refused when the stream is built.
    EXPECT_THROW(J2CByteArrayInputStream(std::shared_ptr<const Bytes>()), J2CNullPointerException);
}

TEST_P(ReaderTest, NumbersAreBigEndian) {
    // Results are compared as doubles, which hold these values exactly. Big-endian: 00 00 00 01 00
    // 00 00 02 is 1·2^32 + 2 = 4294967298. As an IEEE float, 3F C0 00 00 has exponent 127 and
    // fraction .5, which gives 1.5. readBoolean is true for a nonzero byte such as 02.
    struct Case {
        const char* bytes;
        std::function<double(J2CDataInputStream&)> read;
        double expected;
    } cases[] = {
        {"FF FE", [](auto& r) { return r.readShort(); }, -2},
        {"FF FE", [](auto& r) { return r.readUnsignedShort(); }, 65534},
        {"FF FE", [](auto& r) { return static_cast<double>(r.readChar()); }, 0xFFFE},
        {"80", [](auto& r) { return r.readByte(); }, -128},
        {"7F", [](auto& r) { return r.readByte(); }, 127},
        {"02", [](auto& r) { return r.readBoolean(); }, 1},
        {"00", [](auto& r) { return r.readBoolean(); }, 0},
        {"FF FF FF FE", [](auto& r) { return r.readInt(); }, -2},
        {"80 00 00 00", [](auto& r) { return r.readInt(); }, -2147483648.0},
        {"00 00 01 00", [](auto& r) { return r.readInt(); }, 256},
        {"C1 50 7C 78 40 00 00 00", [](auto& r) { return r.readDouble(); }, -4321761.0},
        {"3F C0 00 00", [](auto& r) { return r.readFloat(); }, 1.5},
        {"00 00 00 01 00 00 00 02", [](auto& r) { return static_cast<double>(r.readLong()); }, 4294967298.0},
    };
    for (const Case& c : cases) {
        auto r = reader(hex(c.bytes));
        EXPECT_EQ(c.read(*r), c.expected) << c.bytes;
        EXPECT_EQ(r->read(), -1) << c.bytes << " left bytes behind";
    }
    // The two extremes are read back to back from one reader, so the second read must begin
    // exactly where the first stopped.
    auto r = reader(hex("80 00 00 00 00 00 00 00 7F FF FF FF FF FF FF FF"));
    EXPECT_EQ(r->readLong(), INT64_MIN);
    EXPECT_EQ(r->readLong(), INT64_MAX);
}

// Every typed read throws J2CEOFException on an empty stream. A partial value throws too, but only
// after its bytes are consumed, as the read() of -1 that follows shows.
TEST_P(ReaderTest, EndOfDataRaisesEOFAndKeepsWhatWasConsumed) {
    std::vector<std::function<void(J2CDataInputStream&)>> reads = {
        [](auto& r) { r.readBoolean(); },       [](auto& r) { r.readByte(); },  [](auto& r) { r.readShort(); },
        [](auto& r) { r.readUnsignedShort(); }, [](auto& r) { r.readChar(); },  [](auto& r) { r.readInt(); },
        [](auto& r) { r.readLong(); },          [](auto& r) { r.readFloat(); }, [](auto& r) { r.readDouble(); },
        [](auto& r) { r.readUTF(); },
    };
    for (size_t i = 0; i < reads.size(); ++i) {
        auto empty = reader({});
        EXPECT_THROW(reads[i](*empty), J2CEOFException) << i;
    }
    // Three bytes for a four-byte int.
    auto r = reader(hex("01 02 03"));
    EXPECT_THROW(r->readInt(), J2CEOFException);
    EXPECT_EQ(r->read(), -1);
    auto l = reader(hex("01 02 03 04 05"));
    EXPECT_THROW(l->readLong(), J2CEOFException);
    EXPECT_EQ(l->read(), -1);
    // The EOF exception carries an empty reason and is also a J2CIOException.
    try {
        reader({})->readByte();
    } catch (const J2CEOFException& e) {
        EXPECT_EQ(e.reason(), "");
        EXPECT_NE(dynamic_cast<const J2CIOException*>(&e), nullptr);
    }
}

// A text is a two-byte big-endian length followed by that many bytes of modified UTF-8. readUTF
// returns UTF-8, which is converted to UTF-16 here for comparison.
TEST_P(ReaderTest, ModifiedUtf8Texts) {
    struct Case {
        const char* bytes;
        std::u16string expected;
    } cases[] = {
        {"00 00", u""},
        {"00 02 C0 80", std::u16string(1, u'\0')},
        {"00 03 E4 B8 AD", u"\u4E2D"},
        {"00 03 41 42 43", u"ABC"},
        {"00 04 41 D8 B3 42", u"A\u0633B"},
        // A character above U+FFFF arrives as two three-byte surrogates.
        {"00 06 ED A0 BD ED B8 80", u"\U0001F600"},
        // A lone surrogate is kept.
        {"00 03 ED A0 BD", std::u16string(1, char16_t(0xD83D))},
        // Overlong forms are accepted as decoded.
        {"00 02 C1 81", u"A"},
        {"00 03 E0 81 81", u"A"},
        // Forms that are standard UTF-8 mixed with one that is not.
        {"00 08 41 D8 B3 C0 80 E4 B8 AD", u"A\u0633" + std::u16string(1, u'\0') + u"\u4E2D"},
    };
    for (const Case& c : cases) {
        auto r = reader(hex(c.bytes));
        EXPECT_EQ(kv::text::toUtf16(r->readUTF()), c.expected) << c.bytes;
        EXPECT_EQ(r->read(), -1) << c.bytes;
    }
    // A surrogate pair in the input is joined back into the single four-byte UTF-8 form of
    // U+1F600.
    auto pair = reader(hex("00 06 ED A0 BD ED B8 80"));
    EXPECT_EQ(pair->readUTF(), "\xF0\x9F\x98\x80");
}

// Each reason gives an offset within the text's bytes, as the reader counts it; this is not always
// the faulty character's first byte, since C3 41 starting at 0 is reported at byte 2. After the
// error, the whole declared length has still been consumed.
TEST_P(ReaderTest, MalformedTexts) {
    struct Case {
        const char* bytes;
        const char* reason;
    } cases[] = {
        {"00 01 80", "malformed input around byte 0"},
        {"00 02 C3 41", "malformed input around byte 2"},
        {"00 02 E4 B8", "malformed input: partial character at end"},
        {"00 01 C3", "malformed input: partial character at end"},
        {"00 03 E4 41 AD", "malformed input around byte 2"},
        {"00 03 E4 B8 41", "malformed input around byte 2"},
        {"00 04 41 42 F0 80", "malformed input around byte 2"},
        {"00 03 41 B0 42", "malformed input around byte 1"},
    };
    for (const Case& c : cases) {
        auto r = reader(hex(c.bytes));
        try {
            r->readUTF();
            ADD_FAILURE() << c.bytes << " decoded";
        } catch (const J2CUTFDataFormatException& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.bytes;
        }
        EXPECT_EQ(r->read(), -1) << c.bytes << ": the text's bytes are consumed";
    }
    // A declared length of 5 with only 2 bytes present is end of data, not a format error.
    EXPECT_THROW(reader(hex("00 05 41 42"))->readUTF(), J2CEOFException);
}

TEST_P(ReaderTest, LongTextsReadAlikeWhereverTheirUnusualBytesStand) {
    // Long texts are checked 16 and 8 bytes at a time; each form below is put
    // at every position of a text of Persian letters and Latin ones, so that
    // it falls at each place of those runs and across their edges.
    struct Probe {
        const char* bytes;
        std::u16string decoded;
        int failsAt = -1;  // the byte the error names, from the probe's start
    } probes[] = {
        {"D8 B3", u"\u0633"},
        {"C0 80", std::u16string(1, u'\0')},
        {"C1 81", u"A"},
        {"E4 B8 AD", u"\u4E2D"},
        {"ED A0 BD ED B8 80", u"\U0001F600"},
        {"80", u"", 0},
        {"C3 41", u"", 2},
        {"F0 80", u"", 0},
        {"E4 41 AD", u"", 2},
    };
    // Two-byte and Latin characters follow every probe, so the text runs on past the probe in both
    // forms.
    const Bytes tail = hex("D8 B3 41 D8 B3 42 43 44 45 46");
    // Bytes after a text may be looked at in the blocks that check it, but
    // are no part of it: each text is also read with these after it, which
    // would finish its last character or break its blocks if they were taken.
    const Bytes after = hex("B3 80 BF C0 80 ED A0 80 41 D8 B3 80 80 80 80 80 80");
    for (const Probe& probe : probes) {
        const Bytes middle = hex(probe.bytes);
        // Leads 0 to 33 put the probe's first byte at each offset from 0 to 33, which reaches past
        // two full 16-byte runs, at both even and odd offsets.
        for (int lead = 0; lead < 34; ++lead) {
            // lead bytes before the probe: a Latin letter when odd, then
            // Persian letters.
            Bytes text;
            std::u16string expected;
            if (lead % 2) {
                text.push_back('a');
                expected += u"a";
            }
            while (static_cast<int>(text.size()) < lead) {
                text.insert(text.end(), {0xD8, 0xB3});
                expected += u"\u0633";
            }
            text.insert(text.end(), middle.begin(), middle.end());
            text.insert(text.end(), tail.begin(), tail.end());
            expected += probe.decoded + u"\u0633A\u0633BCDEF";
            // The length prefix is big-endian. These texts stay under 50 bytes (33 lead, 6 probe,
            // 10 tail), so the high byte is 0.
            Bytes b = {static_cast<uint8_t>(text.size() >> 8), static_cast<uint8_t>(text.size())};
            b.insert(b.end(), text.begin(), text.end());

            for (bool followed : {false, true}) {
                Bytes wire = b;
                if (followed) wire.insert(wire.end(), after.begin(), after.end());
                auto r = reader(wire);
                const std::string where = std::string(probe.bytes) + " after " + std::to_string(lead) + " bytes" +
                                          (followed ? ", followed" : "");
                if (probe.failsAt < 0) {
                    EXPECT_EQ(kv::text::toUtf16(r->readUTF()), expected) << where;
                    // The reader must stop at the declared length, so the next byte is the first
                    // byte of after.
                    EXPECT_EQ(r->read(), followed ? after[0] : -1) << where;
                    continue;
                }
                try {
                    r->readUTF();
                    ADD_FAILURE() << where << ": decoded";
                } catch (const J2CUTFDataFormatException& e) {
                    // failsAt counts from the probe, so lead is added: C3 41 after 5 bytes is
                    // reported at byte 7.
                    EXPECT_EQ(e.reason(), "malformed input around byte " + std::to_string(lead + probe.failsAt))
                        << where;
                    // The error stands at the faulty character's first byte.
                    if (!GetParam()) EXPECT_EQ(e.byteOffset(), 2 + lead) << where;
                }
            }
        }
    }
    // A character cut short by the end of a text, also where the bytes after
    // the text would finish it.
    for (int lead = 0; lead < 34; ++lead) {
        for (bool followed : {false, true}) {
            // A length of lead+1 covers the Latin letters plus one lone D8 lead byte. With after
            // appended, its B3 would complete that character if the reader read past the length.
            Bytes b = {0, static_cast<uint8_t>(lead + 1)};
            for (int i = 0; i < lead; ++i) b.push_back('a');
            b.push_back(0xD8);
            if (followed) b.insert(b.end(), after.begin(), after.end());
            try {
                reader(b)->readUTF();
                ADD_FAILURE() << lead << (followed ? ", followed" : "") << ": decoded";
            } catch (const J2CUTFDataFormatException& e) {
                EXPECT_EQ(e.reason(), "malformed input: partial character at end") << lead;
            }
        }
    }
}

// 0x012E is 302: the 300 x's plus the two-byte character. A second text follows, to show the
// reader stays aligned after a text longer than usual.
TEST_P(ReaderTest, LongTextsGrowTheScratchBuffersAndLaterTextsStillRead) {
    std::string longText(300, 'x');
    longText += "\xD8\xB3";  // one two-byte character at the end
    std::string wire = std::string("\x01\x2E") + longText + std::string("\x00\x02\xD8\xB3", 4);
    Bytes b(wire.begin(), wire.end());
    auto r = reader(b);
    EXPECT_EQ(r->readUTF(), longText);
    EXPECT_EQ(r->readUTF(), "\xD8\xB3");
}

// readWithByteArray(&b) gives what one inner bulk read gives. readFullyWithByteArray must keep
// reading until len bytes are placed, since over the trickle each inner read yields a single byte.
TEST_P(ReaderTest, BulkReadsOfTheDataReader) {
    auto r = reader(hex("01 02 03 04"));
    Bytes b(10, 0xEE);
    int32_t n = r->readWithByteArray(&b);
    // One bulk read: the byte array gives all four, the trickle gives one.
    EXPECT_EQ(n, GetParam() ? 1 : 4);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[9], 0xEE);
    auto f = reader(hex("01 02 03 04"));
    Bytes full(6, 0);
    f->readFullyWithByteArray(&full, 1, 4);
    EXPECT_EQ(full, hex("00 01 02 03 04 00"));
    f->readFullyWithByteArray(nullptr, 0, 0);  // length 0 touches nothing
    // All four bytes are already consumed, so one more is end of data.
    EXPECT_THROW(f->readFullyWithByteArray(&full, 0, 1), J2CEOFException);
    // A negative length is an argument error, not EOF.
    EXPECT_THROW(f->readFullyWithByteArray(&full, 0, -1), J2CIndexOutOfBoundsException);
}

TEST(DataInputStream, ReadUTFFromAnyReader) {
    // The class operation works over a reader that is not a J2CDataInputStream.
    class Plain : public J2CDataInput {
    public:
        explicit Plain(Bytes b)
            : s_(std::make_shared<J2CByteArrayInputStream>(std::make_shared<const Bytes>(std::move(b)))) {}
        void readFullyWithByteArray(Bytes* b, int32_t off, int32_t len) override {
            s_.readFullyWithByteArray(b, off, len);
        }
        bool readBoolean() override { return s_.readBoolean(); }
        int8_t readByte() override { return s_.readByte(); }
        int16_t readShort() override { return s_.readShort(); }
        int32_t readUnsignedShort() override { return s_.readUnsignedShort(); }
        char16_t readChar() override { return s_.readChar(); }
        int32_t readInt() override { return s_.readInt(); }
        int64_t readLong() override { return s_.readLong(); }
        float readFloat() override { return s_.readFloat(); }
        double readDouble() override { return s_.readDouble(); }
        // Returns a dummy, so a correct result below shows the static decoder reads the length and
        // bytes through the other reads rather than through readUTF.
        std::string readUTF() override { return "not used"; }
    private:
        J2CDataInputStream s_;
    } plain(hex("00 03 E4 B8 AD"));
    // The three-byte character comes back as the same three UTF-8 bytes.
    EXPECT_EQ(J2CDataInputStream::readUTFWithJ2CDataInput(plain), "\xE4\xB8\xAD");
}

}  // namespace
