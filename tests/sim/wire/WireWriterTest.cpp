/*
 * Checks sim::WireWriter byte for byte and by round trip. The first tests compare primitives,
 * texts, tagged values and answer headers against fixed bytes. The later ones read the written
 * bytes back through the j2c readers: INSerializer::decodeAnswer for whole answers, and
 * readWithJ2CDataInputStream for bare fields. fill gives every field a non-default value,
 * asReadBack predicts what an unset field reads back as, and expectSame walks both objects field
 * by field and into nested objects. The TestNode case installs a global instantiator and must
 * clear it again afterwards.
 */
#include "sim/wire/WireWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/INSerializer.h"
#include "j2c/IOSerializer.h"
#include "j2c/J2CByteArrayInputStream.h"
#include "j2c/J2CDataInputStream.h"
#include "platform/foundation/Exception.h"
#include "tests/j2c/TestObjects.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using kvtest::hex;

// Every primitive goes into one buffer with nothing between them, so the expected string is their
// encodings laid end to end in call order.
TEST(WireWriter, NumbersAndTexts) {
    sim::WireWriter w;
    w.writeShort(-2);
    w.writeInt(INT32_MIN);
    w.writeLong(-1);
    w.writeDouble(-4321761.0);
    w.writeFloat(1.5f);
    w.writeChar(0x0633);
    w.writeBoolean(true);
    w.writeByte(-128);
    EXPECT_EQ(w.bytes(), hex("FF FE 80 00 00 00 FF FF FF FF FF FF FF FF C1 50 7C 78 40 00 00 00"
                             " 3F C0 00 00 06 33 01 80"));
    // Each text gets a fresh writer, so the bytes hold only its length prefix and body; the NUL
    // and four-byte cases come out longer than their input, as the expected lengths show.
    struct Case {
        std::string text;
        const char* bytes;
    } cases[] = {
        {"", "00 00"},
        {std::string(1, '\0'), "00 02 C0 80"},
        {"\xE4\xB8\xAD", "00 03 E4 B8 AD"},
        {"A\xD8\xB3", "00 03 41 D8 B3"},
        {"\xF0\x9F\x98\x80", "00 06 ED A0 BD ED B8 80"},
    };
    for (const Case& c : cases) {
        sim::WireWriter t;
        t.writeUTF(c.text);
        EXPECT_EQ(t.bytes(), hex(c.bytes)) << c.bytes;
    }
    // 65535 plain letters is the largest body the two-byte prefix holds; 32768 NULs at two bytes
    // each (as in the second case) come to one byte over, so the write must throw.
    sim::WireWriter big;
    EXPECT_NO_THROW(big.writeUTF(std::string(65535, 'a')));
    EXPECT_THROW(big.writeUTF(std::string(32768, '\0')), kv::Exception);  // 65536 bytes
}

// Each value is written alone, so the bytes are just its tagged encoding; the integer and real
// cases also pin the width passed to integer() or real(), not only the number.
TEST(WireWriter, TaggedValuesAndHeaders) {
    struct Case {
        kv::Value value;
        const char* bytes;
    } cases[] = {
        {kv::Value(), "01 01"},
        {kv::Value::integer(-1, 8), "01 00 03 FF"},
        {kv::Value::integer(-2, 16), "01 00 04 FF FE"},
        {kv::Value::integer(256, 32), "01 00 05 00 00 01 00"},
        {kv::Value::integer(1, 64), "01 00 06 00 00 00 00 00 00 00 01"},
        {kv::Value::real(1.5, 32), "01 00 07 3F C0 00 00"},
        {kv::Value::real(-4321761.0, 64), "01 00 08 C1 50 7C 78 40 00 00 00"},
        {kv::Value("ab"), "01 00 09 00 02 61 62"},
        {kv::Value::character(0x0633), "01 00 0B 06 33"},
        {kv::Value(true), "01 00 0C 01"},
        {kv::Value(kv::Date(-0.001)), "01 00 0D FF FF FF FF FF FF FF FF"},
    };
    for (const Case& c : cases) {
        sim::WireWriter w;
        w.writeValue(c.value);
        EXPECT_EQ(w.bytes(), hex(c.bytes)) << c.bytes;
    }
    sim::WireWriter bad;
    // An array has no tagged encoding here, so writeValue has to refuse it rather than write
    // anything.
    EXPECT_THROW(bad.writeValue(kv::Value(kv::Array())), kv::Exception);

    DOGeneral g;
    g.setSuccess(true);
    g.setFail(false);
    g.setConfirm(false);
    EXPECT_EQ(sim::WireWriter::answer(g), hex("00 01 00 00 00 16 01 00 00 01 01 00 00 00 00 00 00 00 00"));
    sim::WireWriter byName;
    byName.writeObject(g, sim::WireWriter::kClassName, 2);
    EXPECT_EQ(byName.bytes(), hex("02 00 00 00 09 44 4F 47 65 6E 65 72 61 6C 01 00 00 01 01 00 00 00 00 00 00 00 00"));
}

// Fills every field of an object with a value that differs from its default;
// lists get two elements, filled the same way down to a few levels.
void fill(DOBase& o, int seed, int depth) {
    // The value for each field comes from the seed and the name length: with seed 1, a field named
    // "id" gives n = 33, and since 33 % 3 == 0 a Value field gets integer 33.
    for (const DOField* f : o.doClass().allFields()) {
        kv::Value& v = f->of(o);
        int n = seed * 31 + static_cast<int>(f->name.size());
        switch (f->wire) {
            case DOWire::Value:
                v = (n % 3 == 0) ? kv::Value::integer(n, 32) : kv::Value("v\xD8\xB3" + std::string(f->name));
                break;
            case DOWire::Bool:
                // Fields held as a none flag are left at their default; asReadBack relies on that
                // to keep the flagged member none.
                if (f->held != DOHeld::NoneFlag) v = kv::Value(true);
                break;
            // Each width gets a number beyond the next smaller width's range (-300 does not fit 8
            // bits, -70000 does not fit 16, -5e9 does not fit 32), so a wrong width cannot
            // round-trip unnoticed; .25 and .125 are exact in binary.
            case DOWire::Int8: v = kv::Value::integer(-(n % 100), 8); break;
            case DOWire::Int16: v = kv::Value::integer(-300 - n, 16); break;
            case DOWire::Int32: v = kv::Value::integer(-70000 - n, 32); break;
            case DOWire::Int64: v = kv::Value::integer(-5000000000LL - n, 64); break;
            case DOWire::Float64: v = kv::Value::real(n + 0.25, 64); break;
            case DOWire::Date: v = kv::Value(kv::Date(1700000000.125 + n)); break;
            case DOWire::TextList:
                // A text list mixing a text, a none and an integer checks how each kind travels
                // inside such a list.
                v = kv::Value(kv::Array{kv::Value("a"), kv::Value(), kv::Value::integer(3, 32)});
                break;
            default: {
                // The remaining wire kinds hold lists of objects; depth bounds the recursion, and
                // at depth 0 these lists stay unset.
                if (depth == 0) break;
                kv::Array items;
                for (int i = 0; i < 2; ++i) {
                    auto e = f->element().instantiate();
                    // seed + i + 1 makes the two siblings differ from each other and from their
                    // parent.
                    fill(*e, seed + i + 1, depth - 1);
                    items.push_back(kv::Value(e));
                }
                v = kv::Value(items);
            }
        }
    }
}

// What a field that was never set reads back as: boxes are present whenever
// read, and a framed list is never none.
kv::Value asReadBack(const DOClass& c, const DOField& f, const kv::Value& v) {
    // Anything that was set must read back exactly as written; only none values get predicted.
    if (!v.isNone()) return v;
    for (const DOField* other : c.allFields()) {
        if (other->held == DOHeld::NoneFlag && other->member == f.member) return v;  // a none flag keeps it none
    }
    // Plain fields come back as the class default, boxed ones as a zero of their own width, and
    // framed lists as an empty array.
    if (f.held == DOHeld::Plain) return f.defaultValue();
    if (f.held == DOHeld::Boxed || f.held == DOHeld::SharedBox) {
        switch (f.wire) {
            case DOWire::Bool: return kv::Value(false);
            case DOWire::Int8: return kv::Value::integer(0, 8);
            case DOWire::Int16: return kv::Value::integer(0, 16);
            case DOWire::Int32: return kv::Value::integer(0, 32);
            case DOWire::Int64: return kv::Value::integer(0, 64);
            case DOWire::Float64: return kv::Value::real(0, 64);
            default: break;
        }
    }
    if (f.wire == DOWire::FramedList) return kv::Value(kv::Array());
    return v;
}

// Compares a written object with what was read back, field by field, lists
// element by element.
void expectSame(const DOBase& a, const DOBase& b, const std::string& where) {
    // Both objects must share the very same DOClass instance, since the field accessors of one
    // class are used on both.
    ASSERT_EQ(&a.doClass(), &b.doClass()) << where;
    for (const DOField* f : a.doClass().allFields()) {
        const kv::Value x = asReadBack(a.doClass(), *f, f->of(a));
        const kv::Value& y = f->of(b);
        std::string at = where + "." + std::string(f->name);
        if (f->held == DOHeld::List && f->element) {
            ASSERT_EQ(x.isArray(), y.isArray()) << at;
            // Sizes are asserted first so the element loop never indexes past the shorter array.
            ASSERT_EQ(x.array().size(), y.array().size()) << at;
            for (size_t i = 0; i < x.array().size(); ++i) {
                expectSame(*x.array()[i].objectAs<DOBase>(), *y.array()[i].objectAs<DOBase>(),
                           at + "[" + std::to_string(i) + "]");
            }
        } else if (x.isObject()) {
            expectSame(*x.objectAs<DOBase>(), *y.objectAs<DOBase>(), at);
        } else {
            EXPECT_EQ(x, y) << at;
            // Kind and bit width are checked on their own, so a value that returns with another
            // kind or width also fails.
            EXPECT_EQ(x.kind(), y.kind()) << at;
            EXPECT_EQ(x.bits(), y.bits()) << at;
        }
    }
}

std::shared_ptr<DOBase> readBack(const DOClass& c, const Bytes& fields) {
    auto o = c.instantiate();
    // Only the bare field bytes are read, without a header; anything left in the stream afterwards
    // means reader and writer disagree on a length.
    J2CByteArrayInputStream bytes(fields.data(), static_cast<int32_t>(fields.size()));
    J2CDataInputStream in(bytes);
    o->readWithJ2CDataInputStream(in);
    EXPECT_EQ(in.available(), 0) << c.name();
    return o;
}

TEST(WireWriter, EveryRegisteredClassRoundTripsAsAnAnswer) {
    for (const DOClass* c : DOClass::registered()) {
        // Classes without an id-table entry arrive only inside lists.
        if (!DOSerialVersionIds::serialVersionIds().contains(c->serialVersionId())) continue;
        for (bool filled : {false, true}) {
            auto o = c->instantiate();
            if (filled) fill(*o, 1, 2);
            auto back = INSerializer::decodeAnswer(sim::WireWriter::answer(*o, 0x5A));
            // decodeAnswer yields null when it cannot decode, so the test stops for that class
            // before expectSame dereferences it.
            ASSERT_TRUE(back) << c->name();
            expectSame(*o, *back, c->name());
        }
    }
}

template <class T>
void roundTripFields(int depth) {
    auto o = std::make_shared<T>();
    fill(*o, 3, depth);
    sim::WireWriter w;
    w.writeFields(*o);
    expectSame(*o, *readBack(T::Class(), w.bytes()), T::Class().name());
}

TEST(WireWriter, EveryListEncodingRoundTrips) {
    // Each ListHolder instance covers one list encoding at one level of nesting; TestTree goes
    // four levels deep to test nested framing.
    roundTripFields<kvtest::ListHolder<DOWire::FramedList>>(1);
    roundTripFields<kvtest::ListHolder<DOWire::FramedListOrNone>>(1);
    roundTripFields<kvtest::ListHolder<DOWire::LongFramedList>>(1);
    roundTripFields<kvtest::ListHolder<DOWire::LongInlineList>>(1);
    roundTripFields<kvtest::ListHolder<DOWire::TextList>>(1);
    roundTripFields<kvtest::TestTree>(4);
    kvtest::TestBalance b;
    b.balance_ = kv::Value::real(12.5, 64);
    sim::WireWriter bw;
    bw.writeFields(b);
    EXPECT_EQ(bw.bytes(), kvtest::hex("40 29 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"));
    expectSame(b, *readBack(kvtest::TestBalance::Class(), bw.bytes()), "TestBalance");
    // A value field holding an object travels by class name.
    INSerializer::setInstantiatorWithINInstantiator(std::make_shared<kvtest::TestInstantiator>());
    kvtest::TestNode node;
    auto child = std::make_shared<kvtest::TestNode>();
    child->child_ = kv::Value("leaf");
    node.child_ = kv::Value(child);
    sim::WireWriter w;
    w.writeFields(node);
    expectSame(node, *readBack(kvtest::TestNode::Class(), w.bytes()), "TestNode");
    INSerializer::setInstantiatorWithINInstantiator(nullptr);
}

TEST(WireWriter, FramedListsWriteTheListEncodingsOnTheWire) {
    kvtest::ListHolder<DOWire::LongFramedList> h;
    auto e = std::make_shared<kvtest::TestItem>();
    e->name_ = kv::Value("A");
    e->amount_ = kv::Value::integer(2, 16);
    h.items_ = kv::Value(kv::Array{kv::Value(e)});
    h.after_ = kv::Value::integer(7, 8);
    sim::WireWriter w;
    w.writeFields(h);
    // The field written after the list checks that the list's framing ends exactly where the next
    // field begins.
    EXPECT_EQ(w.bytes(), hex("00 00 00 00 00 00 00 01 00 09 01 00 09 00 01 41 00 02 00 07"));
    // No list and an empty list both travel as count 0.
    kvtest::ListHolder<DOWire::FramedListOrNone> none;
    sim::WireWriter n;
    n.writeFields(none);
    EXPECT_EQ(n.bytes(), hex("00 00 00 00 00"));
}

}  // namespace
