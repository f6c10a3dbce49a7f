/*
 * Checks the value types the foundation code shares: UTF-8 text measured and cut in UTF-16 units,
 * Value with its kinds, conversions, equality and copy-on-write containers, Decimal with exact
 * arithmetic that keeps whole 64-bit numbers inline yet agrees with the general path, Date built
 * from milliseconds, and Exception keeping its fields through clone. Each test stands alone, with
 * no fixture or shared state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using kv::Value;

TEST(Text, CountsUtf16UnitsAsThePlatformDoes) {
    struct Case {
        const char* text;
        size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 4},  // Persian "salam"
        {"\xF0\x9F\x98\x80", 2},                  // an emoji: a surrogate pair
        {"\xDB\xB1\xDB\xB2", 2},                  // Persian digits 1 2
    };
    for (auto& c : cases) {
        EXPECT_EQ(kv::text::utf16Length(c.text), c.units) << c.text;
        // Converting to UTF-16 and back must give the same bytes, the emoji's surrogate pair
        // included.
        EXPECT_EQ(kv::text::toUtf8(kv::text::toUtf16(c.text)), c.text);
    }
}

TEST(Text, LoneSurrogatesSurviveTheRoundTrip) {
    std::u16string lone = {u'a', 0xD800, u'b'};
    // A lone surrogate is not valid Unicode, yet it must come back as the same unit after passing
    // through UTF-8.
    EXPECT_EQ(kv::text::toUtf16(kv::text::toUtf8(lone)), lone);
}

TEST(Text, InvalidUtf8BecomesReplacementUnits) {
    // The string is split so that the hex escape stops at \xFF instead of swallowing the "b" as
    // another hex digit.
    EXPECT_EQ(kv::text::toUtf16("a\xFF"
                                "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_FALSE(kv::text::isValidUtf8("a\xFF"));
    EXPECT_TRUE(kv::text::isValidUtf8("\xD8\xB3"));
}

TEST(Text, SubstringAndReplaceCountUtf16Units) {
    std::string s =
        "a\xF0\x9F\x98\x80"
        "b";  // a, emoji (2 units), b
    // Offset 3 counts the a (1 unit) and the emoji (2 units), so the substring starting there is
    // "b".
    EXPECT_EQ(kv::text::utf16Substr(s, 3, 1), "b");
    // Replacing units 1 and 2 replaces the whole emoji, never half of its surrogate pair.
    EXPECT_EQ(kv::text::utf16Replace(s, 1, 2, "-"), "a-b");
    // A start past the end gives an empty string rather than throwing.
    EXPECT_EQ(kv::text::utf16Substr(s, 10), "");
}

TEST(Value, KindsAndNeutralConversions) {
    EXPECT_TRUE(Value().isNone());
    EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
    EXPECT_EQ(Value::integer(-2, 16).bits(), 16);
    // An accessor of the wrong kind gives a neutral result (0, an empty string or nullptr) rather
    // than throwing.
    EXPECT_EQ(Value("x").asInteger(), 0);
    EXPECT_EQ(Value(42).asText(), "");
    EXPECT_EQ(Value(42).text(), nullptr);
    EXPECT_EQ(Value::character(u'A').asChar(), u'A');
    EXPECT_EQ(Value(kv::Date(5)).asDate(), kv::Date(5));
}

TEST(Value, CharactersAreAKindOfTheirOwn) {
    const Value sin = Value::character(0x0633);
    EXPECT_EQ(sin.kind(), Value::Kind::Char);
    EXPECT_FALSE(sin.isInteger());
    EXPECT_FALSE(sin.isNumber());
    // A character reports 0 bits because it is not an integer, but asInteger still gives its code
    // point.
    EXPECT_EQ(sin.bits(), 0);
    EXPECT_EQ(sin.asInteger(), 0x0633);
    EXPECT_EQ(sin.toString(), "\xD8\xB3");
    EXPECT_EQ(sin, Value::character(0x0633));
    EXPECT_FALSE(sin == Value::integer(0x0633, 16));
    EXPECT_EQ(Value::integer(0x0633, 16).kind(), Value::Kind::Integer);
    // The conversion goes one way only: an integer of the same value gives 0 from asChar.
    EXPECT_EQ(Value::integer(0x0633, 16).asChar(), 0);
    // The kinds after it keep theirs.
    EXPECT_EQ(Value(kv::Date(5)).kind(), Value::Kind::Date);
    EXPECT_EQ(Value(kv::Bytes{1}).kind(), Value::Kind::Bytes);
    EXPECT_EQ(Value(kv::Array{}).kind(), Value::Kind::Array);
    EXPECT_EQ(Value(kv::Dictionary{}).kind(), Value::Kind::Dictionary);
    EXPECT_EQ(Value(std::make_shared<kv::Object>()).kind(), Value::Kind::Object);
}

TEST(Value, ArraysAndDictionariesCopyOnWrite) {
    Value a = kv::Array{Value(1), Value("two")};
    Value b = a;
    // Writing to b must copy the shared array first, so a keeps its two elements.
    b.mutableArray().push_back(Value(3));
    EXPECT_EQ(a.array().size(), 2u);
    EXPECT_EQ(b.array().size(), 3u);

    Value d = kv::Dictionary{{"k", Value("v")}};
    EXPECT_EQ(d["k"].asText(), "v");
    // A missing key reads as a None value rather than throwing.
    EXPECT_TRUE(d["missing"].isNone());
}

TEST(Value, NumbersCompareByValueAcrossWidths) {
    // Integers of different bit widths compare equal when their values match, and a double equals
    // an equal Decimal.
    EXPECT_EQ(Value::integer(7, 8), Value(int64_t{7}));
    EXPECT_EQ(Value(2.5), Value(kv::Decimal::parse("2.5").value()));
    // A bool is its own kind and is not equal to the integer 1.
    EXPECT_FALSE(Value(true) == Value(1));
}

TEST(Value, HoldsObjectsByIdentity) {
    auto o = std::make_shared<kv::Object>();
    Value v = o;
    EXPECT_EQ(v.object(), o);
    EXPECT_EQ(v.objectAs<kv::Object>(), o);
    // A null object pointer gives a None value, not an Object holding null.
    EXPECT_TRUE(Value(kv::ObjectPtr()).isNone());
}

TEST(Decimal, ExactArithmeticAndText) {
    auto d = [](const char* s) { return kv::Decimal::parse(s).value(); };
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    EXPECT_EQ((d("-4321761") * d("1")).toString(), "-4321761");
    EXPECT_EQ(d("12.500").toString(), "12.5");
    EXPECT_EQ(d("2.5").rounded(0).toString(), "3");
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(d("-2.5").rounded(0).toString(), "-3");
    EXPECT_EQ(kv::Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(d("1e3").toInt64(), 1000);
    EXPECT_LT(d("-1"), d("0"));
    EXPECT_THROW(d("1") / d("0"), kv::Exception);
    // Among the refused inputs are an exponent that overflows ("1e99999") and leading whitespace.
    for (const char* bad : {"", "-", "1.2.3", "abc", "1e", "1e99999", " 1"}) {
        EXPECT_FALSE(kv::Decimal::parse(bad).has_value()) << bad;
    }
}

TEST(Decimal, AWholeNumberGivesOneDoubleHoweverItWasMade) {
    // Made from an integer or a whole double, a decimal keeps its double;
    // parsed or computed, it converts. Both roads must agree, also past 2^53.
    const int64_t limit = int64_t(1) << 53;
    for (int64_t n :
         {int64_t(0), int64_t(1), int64_t(-1), int64_t(-4321761), int64_t(250000000), limit - 1, -(limit - 1), limit,
          -limit, limit + 1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        SCOPED_TRACE(n);
        const auto parsed = kv::Decimal::parse(std::to_string(n)).value();
        EXPECT_EQ(kv::Decimal(n).toDouble(), static_cast<double>(n));
        EXPECT_EQ(kv::Decimal(n).toDouble(), parsed.toDouble());
        EXPECT_EQ((parsed + kv::Decimal(0)).toDouble(), parsed.toDouble());
        // fromDouble is only checked within ±2^53 (exclusive), where every whole number is exactly
        // a double.
        if (n > -limit && n < limit) {
            EXPECT_EQ(kv::Decimal::fromDouble(static_cast<double>(n)).toDouble(), static_cast<double>(n));
        }
    }
    EXPECT_EQ(kv::Decimal::fromDouble(0.5).toDouble(), 0.5);
    EXPECT_EQ(kv::Decimal::fromDouble(-1250.75).toDouble(), -1250.75);
}

TEST(Decimal, WholeNumbersHeldInPlaceAgreeWithTheExactRoad) {
    // Whole numbers skip the heap; at the edge of the 64-bit range and with
    // fractions the result must be the one exact arithmetic gives.
    auto d = [](const char* s) { return kv::Decimal::parse(s).value(); };
    const kv::Decimal max(std::numeric_limits<int64_t>::max()), min(std::numeric_limits<int64_t>::min());
    struct Case {
        kv::Decimal got;
        const char* text;
    } cases[] = {
        {max + kv::Decimal(1), "9223372036854775808"},
        {min - kv::Decimal(1), "-9223372036854775809"},
        {max * kv::Decimal(2), "18446744073709551614"},
        {-min, "9223372036854775808"},
        {min.abs(), "9223372036854775808"},
        {min / kv::Decimal(-1), "9223372036854775808"},
        {kv::Decimal(7) / kv::Decimal(2), "3.5"},
        {kv::Decimal(-9) / kv::Decimal(3), "-3"},
        {d("1234567890123456789012") - d("1234567890123456789000"), "12"},
        {d("+42"), "42"},
        {d("-0"), "0"},
        {d("2.50") + kv::Decimal(1), "3.5"},
        {kv::Decimal(-7).rounded(2), "-7"},
        {d("-7.5").truncated(), "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got.toString(), c.text);
    EXPECT_EQ(d("2.0"), kv::Decimal(2));
    EXPECT_LT(kv::Decimal(2), d("2.01"));
    EXPECT_GT(d("9223372036854775808"), max);
    // toInt64 clamps a value above the 64-bit range to the largest int64.
    EXPECT_EQ(d("9223372036854775808").toInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(d("-0").isZero());
    // Negative zero parses as zero and is not treated as negative.
    EXPECT_FALSE(d("-0").isNegative());
    EXPECT_THROW(kv::Decimal(1) / d("0.0"), kv::Exception);
}

TEST(Date, ServerMillisecondsTruncateTowardZero) {
    EXPECT_DOUBLE_EQ(kv::Date::fromMilliseconds(1999).timeIntervalSince1970(), 1.999);
    // -1 millisecond gives -0.001 seconds, not -1 second: the conversion truncates toward zero.
    EXPECT_DOUBLE_EQ(kv::Date::fromMilliseconds(-1).timeIntervalSince1970(), -0.001);
    EXPECT_EQ(kv::Date(0).toString(), "1970-01-01T00:00:00.000Z");
}

TEST(Exception, KeepsNameReasonAndMarkThroughClone) {
    kv::Exception e("SessionOpenFailure", "bad_password");
    // An exception is not ignorable by default, and clone must carry over the flag as set.
    EXPECT_FALSE(e.Ignorable());
    e.setIgnorable(true);
    auto copy = e.clone();
    EXPECT_EQ(copy->name(), "SessionOpenFailure");
    EXPECT_EQ(copy->reason(), "bad_password");
    EXPECT_TRUE(copy->Ignorable());
    EXPECT_EQ(copy->description(), "SessionOpenFailure: bad_password");
}

}  // namespace
