#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DataObjects/DODepositStatement.h"
#include "j2c/INSerializer.h"
#include "j2c/J2CByteArrayInputStream.h"
#include "j2c/J2CDataInputStream.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"
#include "platform/foundation/Log.h"
#include "tests/j2c/TestObjects.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using kvtest::hex;
using kvtest::ListHolder;
using kvtest::TestItem;
using kvtest::TestNode;
using kvtest::TestTree;

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        for (uint8_t x : p) out.push_back(x);
    }
    return out;
}

Bytes utf(const std::string& s) {
    Bytes out;
    out.push_back(static_cast<uint8_t>(s.size() >> 8));
    out.push_back(static_cast<uint8_t>(s.size()));
    for (char c : s) out.push_back(static_cast<uint8_t>(c));
    return out;
}

Bytes frame(const Bytes& body) { return cat({utf(std::string(body.begin(), body.end()))}); }

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::setLogEcho(false);
        INSerializer::setInstantiatorWithINInstantiator(std::make_shared<kvtest::TestInstantiator>());
    }
    void TearDown() override {
        INSerializer::setInstantiatorWithINInstantiator(nullptr);
        kv::setLogEcho(true);
    }

    // Decodes one tagged value in mode 1 and answers it; left is set to the
    // bytes that were not read.
    kv::Value value(const Bytes& b, int64_t* left = nullptr) {
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        kv::Value v = INSerializer::deserializeWithJ2CDataInputStream(in);
        if (left) *left = in.available();
        return v;
    }

    // Reads the fields of a new T from b. The object is kept in last_, also
    // when reading fails.
    template <class T>
    std::shared_ptr<T> read(const Bytes& b) {
        auto object = std::make_shared<T>();
        last_ = object;
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        object->readWithJ2CDataInputStream(in);
        EXPECT_EQ(in.available(), 0) << "bytes left unread";
        return object;
    }

    std::shared_ptr<DOBase> last_;
};

Bytes item(const std::string& name, uint16_t amount, bool flag) {
    return cat({hex("01 00 09"),
                utf(name),
                {static_cast<uint8_t>(amount >> 8), static_cast<uint8_t>(amount)},
                {static_cast<uint8_t>(flag)}});
}

TEST_F(DecoderTest, TaggedValuesOfEveryKind) {
    struct Case {
        const char* bytes;
        kv::Value expected;
        int bits;
    } cases[] = {
        {"01 00 03 FF", kv::Value::integer(-1, 8), 8},
        {"01 00 04 FF FE", kv::Value::integer(-2, 16), 16},
        {"01 00 05 00 00 01 00", kv::Value::integer(256, 32), 32},
        {"01 00 06 80 00 00 00 00 00 00 00", kv::Value::integer(INT64_MIN, 64), 64},
        {"01 00 07 3F C0 00 00", kv::Value::real(1.5, 32), 32},
        {"01 00 08 C1 50 7C 78 40 00 00 00", kv::Value::real(-4321761.0, 64), 64},
        {"01 00 09 00 02 61 62", kv::Value("ab"), 0},
        {"01 00 09 00 00", kv::Value(""), 0},
        {"01 00 0B 06 33", kv::Value::character(0x0633), 0},
        {"01 00 0C 05", kv::Value(true), 0},
        {"01 00 0C 00", kv::Value(false), 0},
        {"01 00 0D 00 00 00 00 00 00 00 00", kv::Value(kv::Date(0)), 0},
        {"01 00 0D FF FF FF FF FF FF FF FF", kv::Value(kv::Date(-0.001)), 0},
        {"00 00 05 00 00 00 07", kv::Value::integer(7, 32), 32},  // version 0
        {"01 01", kv::Value(), 0},
        {"01 05", kv::Value(), 0},  // any non-zero null flag
    };
    for (const Case& c : cases) {
        Bytes b = cat({hex(c.bytes), hex("AA")});
        int64_t left = -1;
        kv::Value v = value(b, &left);
        EXPECT_EQ(v, c.expected) << c.bytes;
        EXPECT_EQ(v.kind(), c.expected.kind()) << c.bytes;
        EXPECT_EQ(v.bits(), c.bits) << c.bytes;
        EXPECT_EQ(left, 1) << c.bytes << ": reads exactly its own bytes";
    }
}

TEST_F(DecoderTest, UnknownTagsAreStreamErrors) {
    struct Case {
        const char* tag;
        const char* reason;
    } cases[] = {{"01", "Unknown type: 1"},   {"02", "Unknown type: 2"},   {"0A", "Unknown type: 10"},
                 {"0E", "Unknown type: 14"},  {"7F", "Unknown type: 127"}, {"FF", "Unknown type: -1"},
                 {"80", "Unknown type: -128"}};
    for (const Case& c : cases) {
        try {
            value(cat({hex("01 00"), hex(c.tag), hex("00 00 00 00")}));
            ADD_FAILURE() << c.tag;
        } catch (const J2CIOException& e) {
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
}

TEST_F(DecoderTest, VersionAboveOneLogsAWarningAndReadsOn) {
    struct Case {
        const char* version;
        size_t warnings;
    } cases[] = {{"02", 1}, {"7F", 1}, {"01", 0}, {"00", 0}, {"FF", 0}, {"80", 0}};
    for (const Case& c : cases) {
        kv::LogCapture log;
        EXPECT_EQ(value(cat({hex(c.version), hex("00 05 00 00 00 09")})), kv::Value::integer(9, 32));
        EXPECT_EQ(log.count("WARNING: Version Incompatability"), c.warnings) << c.version;
    }
    // Every nested value logs its own warning.
    kv::LogCapture log;
    Bytes node = cat({hex("02 00 00"), utf("TestNode"), hex("02 00 09"), utf("x")});
    value(node);
    EXPECT_EQ(log.count("WARNING: Version Incompatability"), 2u);
}

// A value field takes a text straight from the bytes where they stand, past
// the general reader of tagged values; it must read what that reader reads,
// warn and fail as it does, and leave the same bytes behind.
TEST_F(DecoderTest, ValueFieldsReadWhatTheTaggedValueReaderReads) {
    struct Outcome {
        kv::Value value;
        std::string error;
        int64_t offset = -1;
        int64_t left = -1;
        size_t warnings = 0;
    };
    auto outcome = [](const Bytes& b, bool asField) {
        Outcome o;
        kv::LogCapture log;
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        try {
            if (asField) {
                TestItem item;
                TestItem::Class().fieldNamed("name")->read(in, item);
                o.value = item.name_;
            } else {
                o.value = INSerializer::deserializeWithJ2CDataInputStream(in);
            }
        } catch (const J2CException& e) {
            o.error = e.name() + ": " + e.reason();
            o.offset = e.byteOffset();
        }
        o.left = in.available();
        o.warnings = log.count("WARNING: Version Incompatability");
        return o;
    };
    const char* cases[] = {
        "01 00 09 00 02 61 62",     // a text
        "00 00 09 00 02 D8 B3",     // version 0
        "FF 00 09 00 00",           // a negative version, an empty text
        "02 00 09 00 01 41",        // a version above 1 warns
        "01 00 09 00 02 C0 80",     // U+0000 in two bytes
        "01 01",                    // none
        "01 00 0C 01",              // a flag
        "01 00 0A",                 // an unknown tag
        "01 00 09 00 03 41 C0 41",  // a malformed text
        "01 00 09 00 02 41 D8",     // a character cut short
        "01 00 09 00 05 41",        // the data ends in the text,
        "01 00 09 00",              // in its length,
        "01 00",                    // after the null flag
    };
    for (const char* c : cases) {
        for (const Bytes& after : {Bytes{}, hex("B3 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F")}) {
            const Bytes b = cat({hex(c), after});
            const Outcome general = outcome(b, false);
            const Outcome field = outcome(b, true);
            const std::string where = std::string(c) + (after.empty() ? "" : ", followed");
            EXPECT_EQ(field.value, general.value) << where;
            EXPECT_EQ(field.value.kind(), general.value.kind()) << where;
            EXPECT_EQ(field.error, general.error) << where;
            EXPECT_EQ(field.offset, general.offset) << where;
            EXPECT_EQ(field.left, general.left) << where;
            EXPECT_EQ(field.warnings, general.warnings) << where;
        }
    }
}

TEST_F(DecoderTest, HeaderModes) {
    Bytes fields = item("ab", 7, true);
    {
        // Mode 0: the caller names the class.
        std::string name = "TestItem";
        Bytes b = cat({hex("01 00 00"), fields});
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        kv::Value v = INSerializer::deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(
            in, INSerializer::HEADER_TYPE_NOTHING, nullptr, &name);
        auto i = v.objectAs<TestItem>();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->getName(), "ab");
        EXPECT_EQ(i->getAmount(), 7);
        EXPECT_TRUE(i->getFlag());
    }
    {
        // Mode 2 with the caller's table.
        DOSerialVersionIdTable table = {{300, "TestItem"}};
        Bytes b = cat({hex("01 00 00 01 2C"), fields});
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        auto i = INSerializer::deserializeWithJ2CDataInputStreamWithHashtable(in, &table).objectAs<TestItem>();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->getName(), "ab");
    }
    auto modeError = [&](int mode, const DOSerialVersionIdTable* table, const std::string* name) {
        Bytes b = cat({hex("01 00 00 00 16"), fields});
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        try {
            INSerializer::deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(in, mode, table, name);
        } catch (const kv::Exception& e) {
            EXPECT_EQ(in.available(), static_cast<int64_t>(b.size()) - 3) << "nothing read after the tag";
            return e.clone();
        }
        return kv::ExceptionPtr();
    };
    auto e0 = modeError(INSerializer::HEADER_TYPE_NOTHING, nullptr, nullptr);
    ASSERT_TRUE(dynamic_cast<J2CIllegalArgumentException*>(e0.get()));
    EXPECT_EQ(e0->reason(), "ERROR: Null ClassName");
    auto e2 = modeError(INSerializer::HEADER_TYPE_SERIAL_VERSION_ID, nullptr, nullptr);
    ASSERT_TRUE(dynamic_cast<J2CIllegalArgumentException*>(e2.get()));
    EXPECT_EQ(e2->reason(), "ERROR: Unknown SerialVersionIdToClass");
    auto e5 = modeError(5, nullptr, nullptr);
    ASSERT_TRUE(dynamic_cast<J2CRuntimeException*>(e5.get()));
    EXPECT_EQ(e5->reason(), "ERROR: Incorrect method");
}

TEST_F(DecoderTest, OnlyRegisteredClassesCanBeMadeByName) {
    for (const char* name : {"", "Nope", "DOBase", "std::string", "TestItem "}) {
        try {
            value(cat({hex("01 00 00"), utf(name), item("a", 1, true)}));
            ADD_FAILURE() << name;
        } catch (const J2CNullPointerException& e) {
            EXPECT_NE(e.reason().find("no data-object class named"), std::string::npos) << e.reason();
        }
    }
    // Without an instantiator the lookup is the same.
    INSerializer::setInstantiatorWithINInstantiator(nullptr);
    EXPECT_THROW(value(cat({hex("01 00 00"), utf("TestItem"), item("a", 1, true)})), J2CNullPointerException);
    auto general = value(cat({hex("01 00 00"), utf("DOGeneral"), hex("01 00 00 01 01 00 00 00 00 00 00 00 00")}));
    EXPECT_TRUE(general.objectAs<DOGeneral>());
}

TEST_F(DecoderTest, ListEncodingsCountsAndNone) {
    // FramedList: 0 and negative counts give an empty list.
    for (const char* count : {"00 00 00 00", "FF FF FF FF", "80 00 00 00"}) {
        auto h = read<ListHolder<DOWire::FramedList>>(cat({hex(count), hex("07")}));
        EXPECT_TRUE(h->getItems().exists()) << count;
        EXPECT_EQ(h->getItems().size(), 0u);
        EXPECT_EQ(h->valueForKey("after"), kv::Value::integer(7, 8));
    }
    for (const char* count : {"00 00 00 00", "FF FF FF FB"}) {
        EXPECT_FALSE(read<ListHolder<DOWire::FramedListOrNone>>(cat({hex(count), hex("07")}))->getItems().exists());
        EXPECT_TRUE(read<ListHolder<DOWire::TextList>>(cat({hex(count), hex("07")}))->items_.isNone());
    }
    // Long lists use the low 32 bits of the count, as a signed number.
    for (const char* count : {"00 00 00 01 00 00 00 00", "00 00 00 00 FF FF FF FF", "7F FF FF FF 80 00 00 00"}) {
        EXPECT_FALSE(read<ListHolder<DOWire::LongFramedList>>(cat({hex(count), hex("07")}))->getItems().exists());
        EXPECT_FALSE(read<ListHolder<DOWire::LongInlineList>>(cat({hex(count), hex("07")}))->getItems().exists());
    }
    auto two = read<ListHolder<DOWire::LongFramedList>>(
        cat({hex("FF FF FF FF 00 00 00 02"), frame(item("a", 1, true)), frame(item("b", 2, false)), hex("07")}));
    ASSERT_EQ(two->getItems().size(), 2u);
    EXPECT_EQ(two->getItems()[0]->getName(), "a");
    EXPECT_EQ(two->getItems()[1]->getAmount(), 2);

    auto inl = read<ListHolder<DOWire::LongInlineList>>(
        cat({hex("00 00 00 00 00 00 00 02"), item("a", 1, true), item("bc", 3, false), hex("07")}));
    ASSERT_EQ(inl->getItems().size(), 2u);
    EXPECT_EQ(inl->getItems()[1]->getName(), "bc");
    EXPECT_EQ(inl->getItems()[1]->getAmount(), 3);

    auto texts = read<ListHolder<DOWire::TextList>>(
        cat({hex("00 00 00 03"), hex("01 00 09 00 01 41"), hex("01 01"), hex("01 00 05 00 00 00 09"), hex("07")}));
    ASSERT_TRUE(texts->items_.isArray());
    EXPECT_EQ(texts->items_.array(), kv::Array({kv::Value("A"), kv::Value(), kv::Value::integer(9, 32)}));
}

TEST_F(DecoderTest, ElementFrames) {
    // A frame longer than what its element reads: the next frame starts after it.
    Bytes padded = cat({hex("00 0C"), item("ab", 7, true), hex("EE EE")});
    auto h = read<ListHolder<DOWire::FramedList>>(
        cat({hex("00 00 00 03"), padded, hex("00 00"), frame(item("c", 9, false)), hex("07")}));
    auto items = h->getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getName(), "ab");
    EXPECT_TRUE(items[0]->getFlag());
    // A frame of length 0 leaves its element at its defaults.
    EXPECT_EQ(items[1]->getName(), std::nullopt);
    EXPECT_EQ(items[1]->getAmount(), 0);
    EXPECT_EQ(items[2]->getName(), "c");
    EXPECT_EQ(items[2]->getAmount(), 9);
    EXPECT_EQ(h->valueForKey("after"), kv::Value::integer(7, 8));

    // Malformed text inside an element: that element keeps its defaults and
    // the next element reads normally.
    Bytes bad = cat({hex("01 00 09 00 01 80"), hex("00 05 01")});
    auto m = read<ListHolder<DOWire::FramedList>>(
        cat({hex("00 00 00 02"), frame(bad), frame(item("ok", 4, true)), hex("07")}));
    EXPECT_EQ(m->getItems()[0]->getName(), std::nullopt);
    EXPECT_EQ(m->getItems()[0]->getAmount(), 0);
    EXPECT_EQ(m->getItems()[1]->getName(), "ok");

    // An unknown tag inside a frame is a stream error too: dropped.
    auto t =
        read<ListHolder<DOWire::FramedList>>(cat({hex("00 00 00 01"), frame(hex("01 00 0A 00 00 00")), hex("07")}));
    EXPECT_EQ(t->getItems().size(), 1u);
}

TEST_F(DecoderTest, AnElementReadsNothingPastItsFrame) {
    // The first element's text claims 9 bytes, but its frame ends after 4 of
    // them: it stops at the frame's end, and the next frame reads normally.
    Bytes overrun = cat({hex("01 00 09 00 09"), hex("41 42 43 44")});
    auto h = read<ListHolder<DOWire::FramedList>>(
        cat({hex("00 00 00 02"), frame(overrun), frame(item("next", 3, true)), hex("07")}));
    auto items = h->getItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getName(), std::nullopt);
    EXPECT_EQ(items[1]->getName(), "next");
    EXPECT_EQ(items[1]->getAmount(), 3);
    EXPECT_EQ(h->valueForKey("after"), kv::Value::integer(7, 8));

    // A list inside a frame is held to what the frame has left, not to the
    // rest of the answer.
    Bytes child = hex("00 00 00 01");
    Bytes rest(64, 0);
    try {
        read<TestTree>(cat({hex("00 00 00 01"), frame(child), rest}));
        ADD_FAILURE() << "decoded";
    } catch (const J2CDecodeException& e) {
        EXPECT_EQ(e.reason(), "list \"children\" counts 1 elements but only 0 bytes are left");
        EXPECT_EQ(e.byteOffset(), 6);
    }
}

TEST_F(DecoderTest, ListElementsOutliveTheirListAndAnswer) {
    // More elements than one block of a list's arena holds, by frames and in
    // place.
    const int count = 600;
    const std::vector<int> keep = {0, 255, 256, count - 1};
    Bytes framed = {0, 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    Bytes inlined = {0, 0, 0, 0, 0, 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    for (int i = 0; i < count; ++i) {
        Bytes one = item("item " + std::to_string(i), static_cast<uint16_t>(i), i % 2 == 0);
        framed = cat({framed, frame(one)});
        inlined = cat({inlined, one});
    }
    std::vector<std::shared_ptr<TestItem>> kept;
    std::vector<std::weak_ptr<TestItem>> dropped;
    auto hold = [&](const DOList<TestItem>& items) {
        ASSERT_EQ(items.size(), static_cast<size_t>(count));
        for (int i : keep) kept.push_back(items[static_cast<size_t>(i)]);
        for (int i : {1, 300}) dropped.push_back(items[static_cast<size_t>(i)]);
    };
    hold(read<ListHolder<DOWire::FramedList>>(cat({framed, hex("07")}))->getItems());
    hold(read<ListHolder<DOWire::LongInlineList>>(cat({inlined, hex("07")}))->getItems());
    last_.reset();

    // The holders and their lists are gone; the kept elements are whole and
    // are ordinary shared objects.
    for (const auto& w : dropped) EXPECT_TRUE(w.expired());
    ASSERT_EQ(kept.size(), 2 * keep.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        const int i = keep[k % keep.size()];
        EXPECT_EQ(kept[k]->getName(), "item " + std::to_string(i));
        EXPECT_EQ(kept[k]->getAmount(), i);
        EXPECT_EQ(kept[k]->getFlag(), i % 2 == 0);
        EXPECT_EQ(kept[k]->shared_from_this(), kept[k]);
    }
}

TEST_F(DecoderTest, ElementsOfALongListOutliveItInTheListsOneBlock) {
    // Enough elements that the list's one block is a mapping of its own
    // (2 MiB and more): an element kept alive keeps that block, and reads
    // whole after the list and the answer are gone.
    const int count = 16000;
    Bytes framed = {0, 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    for (int i = 0; i < count; ++i) {
        const Bytes one = frame(item("line " + std::to_string(i), static_cast<uint16_t>(i), i % 3 == 0));
        framed.insert(framed.end(), one.begin(), one.end());
    }
    framed.push_back(7);
    std::vector<std::shared_ptr<TestItem>> kept;
    std::weak_ptr<TestItem> dropped;
    {
        auto items = read<ListHolder<DOWire::FramedList>>(framed)->getItems();
        ASSERT_EQ(items.size(), static_cast<size_t>(count));
        for (int i : {0, count / 2, count - 1}) kept.push_back(items[static_cast<size_t>(i)]);
        dropped = items[1];
    }
    last_.reset();
    EXPECT_TRUE(dropped.expired());
    ASSERT_EQ(kept.size(), 3u);
    const int keep[] = {0, count / 2, count - 1};
    for (size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k]->getName(), "line " + std::to_string(keep[k]));
        EXPECT_EQ(kept[k]->getAmount(), static_cast<int16_t>(keep[k]));
        EXPECT_EQ(kept[k]->getFlag(), keep[k] % 3 == 0);
        EXPECT_EQ(kept[k]->shared_from_this(), kept[k]);
    }
    // The last one out gives the block back; the others read on till then.
    kept.erase(kept.begin());
    EXPECT_EQ(kept.back()->getName(), "line " + std::to_string(count - 1));
    kept.clear();
}

TEST_F(DecoderTest, TruncatedFramesArePaddedAndLaterElementsKeepDefaults) {
    // Three elements; the first frame claims 20 bytes of which 6 are left.
    Bytes b = cat({hex("00 00 00 03 00 14"), hex("01 00 09 00 01 41")});
    EXPECT_THROW(read<ListHolder<DOWire::FramedList>>(b), J2CEOFException);  // "after" meets the end
    auto h = std::dynamic_pointer_cast<ListHolder<DOWire::FramedList>>(last_);
    ASSERT_TRUE(h);
    auto items = h->getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getName(), "A");
    EXPECT_EQ(items[0]->getAmount(), 0);  // zero padding
    EXPECT_FALSE(items[0]->getFlag());
    EXPECT_EQ(items[1]->getName(), std::nullopt);
    EXPECT_EQ(items[2]->getName(), std::nullopt);

    // When the list is the last thing read, the truncated frame is no error.
    auto tree = read<TestTree>(cat({hex("00 00 00 02"), hex("00 09 00 00 00 01")}));
    EXPECT_EQ(tree->getChildren().size(), 2u);
}

TEST_F(DecoderTest, ErrorsThatAreNotStreamErrorsLeaveTheFrame) {
    // A negative frame length.
    EXPECT_THROW(read<ListHolder<DOWire::FramedList>>(cat({hex("00 00 00 01 FF FF"), item("a", 1, true)})),
                 J2CIndexOutOfBoundsException);
    // A class name of no class, "" included (the frame of zero bytes read as a value).
    for (const std::string& name : {std::string("Nope"), std::string("")}) {
        Bytes element = cat({hex("01 00 00"), utf(name)});
        EXPECT_THROW(read<ListHolder<DOWire::FramedList>>(cat({hex("00 00 00 01"), frame(element), hex("07")})),
                     J2CNullPointerException)
            << name;
    }
    Bytes zeros(6, 0);
    EXPECT_THROW(read<ListHolder<DOWire::FramedList>>(cat({hex("00 00 00 01"), frame(zeros), hex("07")})),
                 J2CNullPointerException);
}

TEST_F(DecoderTest, CountsTheAnswerCannotHoldFailTheDecode) {
    auto throwsKind = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const J2CEOFException&) {
            return "end of data";  // a stream error: an element frame drops it
        } catch (const J2CDecodeException&) {
            return "decode error";  // leaves the whole decode
        } catch (...) {
            return "other";
        }
        return "none";
    };
    struct Case {
        std::function<void(const Bytes&)> read;
        const char* count;
        const char* expected;
    } cases[] = {
        {[&](const Bytes& b) { read<ListHolder<DOWire::FramedList>>(b); }, "7F FF FF FF", "decode error"},
        {[&](const Bytes& b) { read<ListHolder<DOWire::FramedList>>(b); }, "00 00 00 04", "decode error"},
        {[&](const Bytes& b) { read<ListHolder<DOWire::FramedListOrNone>>(b); }, "7F FF FF FF", "decode error"},
        {[&](const Bytes& b) { read<ListHolder<DOWire::LongFramedList>>(b); }, "00 00 00 00 7F FF FF FF",
         "decode error"},
        {[&](const Bytes& b) { read<ListHolder<DOWire::LongInlineList>>(b); }, "00 00 00 00 00 00 00 02",
         "end of data"},
        {[&](const Bytes& b) { read<ListHolder<DOWire::TextList>>(b); }, "7F FF FF FF", "end of data"},
    };
    for (const Case& c : cases) {
        // Seven bytes follow the count: room for three frames, not four.
        Bytes bytes = cat({hex(c.count), hex("00 00 00 00 00 00 07")});
        EXPECT_EQ(throwsKind([&] { c.read(bytes); }), c.expected) << c.count;
    }
    // Exactly as many frames as the bytes can hold is fine.
    auto h = read<ListHolder<DOWire::FramedList>>(hex("00 00 00 03 00 00 00 00 00 00 07"));
    EXPECT_EQ(h->getItems().size(), 3u);
}

TEST_F(DecoderTest, NoneFlagsClearTheFieldTheyName) {
    auto both = read<kvtest::TestBalance>(hex("40 59 00 00 00 00 00 00 C0 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(both->valueForKey("balance"), kv::Value::real(100, 64));
    EXPECT_EQ(both->valueForKey("blocked"), kv::Value::real(-2, 64));
    auto cleared = read<kvtest::TestBalance>(hex("40 59 00 00 00 00 00 00 C0 00 00 00 00 00 00 00 00 02"));
    EXPECT_EQ(cleared->valueForKey("balance"), kv::Value::real(100, 64));
    EXPECT_TRUE(cleared->valueForKey("blocked").isNone());
    EXPECT_EQ(kvtest::TestBalance::Class().allFields().size(), 4u);
}

// Fields are built in place while empty and replaced once set: reading into
// an object that holds values replaces each, with a value of another kind too.
TEST_F(DecoderTest, ReadingAgainReplacesEveryField) {
    auto line = std::make_shared<DODepositStatement>();
    auto readInto = [&](const Bytes& b) {
        J2CByteArrayInputStream bytes(b.data(), static_cast<int32_t>(b.size()));
        J2CDataInputStream in(bytes);
        line->readWithJ2CDataInputStream(in);
        EXPECT_EQ(in.available(), 0) << "bytes left unread";
    };
    // 100, -2, 1000 ms, "a"
    readInto(cat({hex("40 59 00 00 00 00 00 00 C0 00 00 00 00 00 00 00 00 00 00 00 00 00 03 E8 01 00 09"), utf("a")}));
    EXPECT_EQ(line->getBalance(), 100.0);
    EXPECT_EQ(line->getAvailableBalance(), -2.0);
    EXPECT_EQ(line->getTransactionDate(), kv::Date(1));
    EXPECT_EQ(line->getDescription(), "a");
    // -2, 100, 0 ms (no date), the 32-bit integer 7
    readInto(hex("C0 00 00 00 00 00 00 00 40 59 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 05 00 00 00 07"));
    EXPECT_EQ(line->getBalance(), -2.0);
    EXPECT_EQ(line->getAvailableBalance(), 100.0);
    EXPECT_FALSE(line->getTransactionDate());
    EXPECT_FALSE(line->getDescription());
    EXPECT_EQ(line->valueForKey("description"), kv::Value::integer(7, 32));
}

Bytes nodeChain(int depth) {
    Bytes b = hex("01 01");
    for (int i = 0; i < depth; ++i) b = cat({hex("01 00 00"), utf("TestNode"), b});
    return b;
}

TEST_F(DecoderTest, NestingOfTaggedObjectsIsCapped) {
    int64_t left = -1;
    kv::Value v = value(nodeChain(INSerializer::kMaximumNesting), &left);
    EXPECT_EQ(left, 0);
    int depth = 0;
    for (auto n = v.objectAs<TestNode>(); n; n = n->child_.objectAs<TestNode>()) ++depth;
    EXPECT_EQ(depth, INSerializer::kMaximumNesting);
    EXPECT_THROW(value(nodeChain(INSerializer::kMaximumNesting + 1)), J2CDecodeException);
    // The cap also holds inside frames, which start at the enclosing depth.
    Bytes inner = cat({hex("01 00 00"), utf("TestItem"), item("x", 1, true)});
    Bytes element = cat({inner, hex("00 01 00")});  // TestItem whose name is a TestItem
    Bytes chain = cat({hex("00 00 00 01"), frame(element), hex("07")});
    Bytes holder = cat({hex("01 00 00"), utf(ListHolder<DOWire::FramedList>::Class().name()), chain});
    // Nodes, then the holder, then (past the frame) the inner item.
    for (int i = 0; i < INSerializer::kMaximumNesting - 2; ++i)
        holder = cat({hex("01 00 00"), utf("TestNode"), holder});
    EXPECT_NO_THROW(value(holder));
    holder = cat({hex("01 00 00"), utf("TestNode"), holder});
    EXPECT_THROW(value(holder), J2CDecodeException);
}

TEST_F(DecoderTest, ErrorsNameTheByteOfTheAnswerWhereTheyHappened) {
    const DOSerialVersionIdTable table = {
        {22, "DOGeneral"}, {5, ListHolder<DOWire::FramedList>::Class().name()}, {7, "TestTree"}, {8, "TestNode"}};
    // An answer: its leading byte (offset 0), then the top value by id.
    auto answer = [](const char* id, const Bytes& body) { return cat({hex("00 01 00 00"), hex(id), body}); };
    const Bytes flags = hex("01 00 00");  // DOGeneral's three flags, offsets 6 to 8
    const Bytes nope = cat({hex("01 00 00"), utf("Nope")});
    Bytes chain = nodeChain(INSerializer::kMaximumNesting);  // each level 13 bytes
    struct Case {
        const char* what;
        Bytes bytes;
        std::string name;
        int64_t offset;
    } cases[] = {
        {"a flag missing", answer("00 16", hex("01 00")), "J2CEOFException", 8},
        {"the date cut short", answer("00 16", cat({flags, hex("01 01 00 00 00")})), "J2CEOFException", 11},
        {"an unknown tag on top", hex("00 01 00 0A"), "J2CIOException", 3},
        {"an unknown tag in a field", answer("00 16", cat({flags, hex("01 00 0A")})), "J2CIOException", 11},
        {"an id without a class", answer("00 18", {}), "NullPointerException", 4},
        {"a malformed text", answer("00 16", cat({flags, hex("01 00 09 00 03 41 C0 41")})), "J2CUTFDataFormatException",
         15},
        {"a count the answer cannot hold", answer("00 05", hex("7F FF FF FF 00 07")), "AnswerDecodeFailure", 6},
        {"a negative frame length", answer("00 05", hex("00 00 00 01 FF FF 07")), "IndexOutOfBoundsException", 10},
        // Inside frames the offsets still count from the answer's start.
        {"no class, inside a frame", answer("00 05", cat({hex("00 00 00 01"), frame(nope), hex("07")})),
         "NullPointerException", 15},
        {"a negative length, two frames deep", answer("00 07", hex("00 00 00 01 00 06 00 00 00 01 FF FF")),
         "IndexOutOfBoundsException", 16},
        {"the same in a padded frame", answer("00 07", hex("00 00 00 01 00 20 00 00 00 01 FF FF")),
         "IndexOutOfBoundsException", 16},
        {"values nested too deep", answer("00 08", chain), "AnswerDecodeFailure",
         6 + 13 * (INSerializer::kMaximumNesting - 1)},
    };
    for (const Case& c : cases) {
        try {
            INSerializer::decodeAnswerWithHashtable(c.bytes.data(), c.bytes.size(), table);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const J2CException& e) {
            EXPECT_EQ(e.name(), c.name) << c.what;
            EXPECT_EQ(e.byteOffset(), c.offset) << c.what;
        }
    }
}

// A tree of the given depth: level i (from the inside) is a count of 1 and one
// frame of 4 + 6 * (i - 1) bytes; the innermost list is empty.
Bytes treeOfDepth(int levels) {
    Bytes body;
    for (int i = levels; i >= 1; --i) {
        int length = 4 + 6 * (i - 1);
        for (uint8_t x : {0, 0, 0, 1}) body.push_back(x);
        body.push_back(static_cast<uint8_t>(length >> 8));
        body.push_back(static_cast<uint8_t>(length));
    }
    for (int i = 0; i < 4; ++i) body.push_back(0);
    return body;
}

TEST_F(DecoderTest, DeepFrameNesting) {
    const int levels = INSerializer::kMaximumFrameNesting;
    auto tree = read<TestTree>(treeOfDepth(levels));
    int depth = 0;
    for (auto t = tree; t && t->getChildren().size() == 1; t = t->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, levels);
    // Deeper fails the decode instead of exhausting the stack; a 32767-byte
    // frame could hold some 5,400 levels.
    EXPECT_THROW(read<TestTree>(treeOfDepth(levels + 1)), J2CDecodeException);
    EXPECT_THROW(read<TestTree>(treeOfDepth(5400)), J2CDecodeException);
}

}  // namespace
