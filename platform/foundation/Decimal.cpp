/*
 * Exact decimal numbers in two forms: a whole number kept in the int64 whole_ with impl_ empty, or
 * any other value in a shared, immutable heap block holding a 50-digit library number. Each
 * operation first tries the whole form and falls back to the library when either side is a block,
 * or when the int64 result would overflow or be inexact. numberOf and KV_NUMBER lift either form
 * to a library number, so mixed operands work. A result computed in the library always stays a
 * block, so equality and order compare by value, not by form.
 */
#include "platform/foundation/Decimal.h"

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/foundation/Exception.h"

namespace kv {

using Number = boost::multiprecision::cpp_dec_float_50;

// The heap form; being const behind a shared_ptr, copies of one Decimal share a single block.
struct Decimal::Impl {
    Number n;
    explicit Impl(Number number) : n(std::move(number)) {}
};

namespace {
std::shared_ptr<const Decimal::Impl> make(Number n) { return std::make_shared<const Decimal::Impl>(std::move(n)); }
// 2^53: every whole number below it is exact as a double.
constexpr double kExactDoubleLimit = 9007199254740992.0;
// Built once on first use, so isZero and isNegative compare against it without making a new number
// on each call.
const Number& zero() {
    static const Number z(0);
    return z;
}
// Whole numbers of up to 18 digits fit an int64 whatever the digits.
constexpr size_t kWholeDigits = 18;
}  // namespace

Decimal::Decimal(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

// The value as a library number (a copy for a whole number).
static Number numberOf(const Decimal::Impl* impl, int64_t whole) {
    // Any int64 converts exactly, since 50 significant digits hold all 19 of its digits.
    return impl ? impl->n : Number(static_cast<long long>(whole));
}
#define KV_NUMBER(d) numberOf((d).impl_.get(), (d).whole_)

Decimal Decimal::fromDouble(double value) {
    // Whole numbers that a double holds exactly are held in place (amounts
    // and row values are mostly whole); -0 keeps the text road.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactDoubleLimit &&
        !(value == 0 && std::signbit(value))) {
        // The cast is exact because the value is whole and below 2^53 in magnitude, so 3.0 becomes
        // 3; -0 goes to the library instead, since the int64 form would lose its sign.
        return Decimal(static_cast<int64_t>(value));
    }
    // Through the shortest round-trip text, so 0.1 stays 0.1.
    char buf[64];
    // One byte is held back for the terminator written below; on success to_chars gives the
    // shortest text that reads back as the same double, so 0.1 gives "0.1" and not its binary
    // expansion.
    auto result = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (result.ec == std::errc()) {
        *result.ptr = '\0';
        return Decimal(make(Number(buf)));
    }
    // Used only when to_chars reports an error: 17 significant digits also read back as the same
    // double.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return Decimal(make(Number(buf)));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    // Validate first: the library's own parser throws on bad text and accepts more forms.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // A sign or point alone, such as "-" or ".", fails here; this also proves text is non-empty
    // before the text[0] reads below.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            // More than four exponent digits is refused, so an exponent stays within ±9999.
            if (++expDigits > 4) return std::nullopt;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // A plain whole number of up to 18 digits is held in place.
    const bool sign = text[0] == '-' || text[0] == '+';
    // Only a bare digit string takes the int64 road: digits equal to the length without the sign
    // means no point and no exponent. Eighteen digits stay below 2^63, so the loop cannot
    // overflow; "+007" gives 7, while "-12.50" and "1e3" go to the library.
    if (digits <= kWholeDigits && digits == text.size() - (sign ? 1 : 0)) {
        int64_t v = 0;
        for (size_t k = sign ? 1 : 0; k < text.size(); ++k) v = v * 10 + (text[k] - '0');
        return Decimal(text[0] == '-' ? -v : v);
    }
    return Decimal(make(Number(std::string(text))));
}

Decimal Decimal::operator+(const Decimal& o) const {
    int64_t r;
    // On overflow the builtin reports failure, and the exact sum is computed in the library
    // instead, so INT64_MAX + 1 gives 9223372036854775808.
    if (!impl_ && !o.impl_ && !__builtin_add_overflow(whole_, o.whole_, &r)) return Decimal(r);
    return Decimal(make(KV_NUMBER(*this) + KV_NUMBER(o)));
}
Decimal Decimal::operator-(const Decimal& o) const {
    int64_t r;
    if (!impl_ && !o.impl_ && !__builtin_sub_overflow(whole_, o.whole_, &r)) return Decimal(r);
    return Decimal(make(KV_NUMBER(*this) - KV_NUMBER(o)));
}
Decimal Decimal::operator*(const Decimal& o) const {
    int64_t r;
    if (!impl_ && !o.impl_ && !__builtin_mul_overflow(whole_, o.whole_, &r)) return Decimal(r);
    return Decimal(make(KV_NUMBER(*this) * KV_NUMBER(o)));
}
Decimal Decimal::operator/(const Decimal& o) const {
    if (o.isZero()) throw Exception("ArithmeticException", "Division by zero");
    // The int64 road is taken only when the quotient is exact: 12 / 4 gives 3, while 7 / 2 goes to
    // the library and gives 3.5. A divisor of -1 is sent there too, because INT64_MIN % -1
    // overflows.
    if (!impl_ && !o.impl_ && o.whole_ != -1 && whole_ % o.whole_ == 0) return Decimal(whole_ / o.whole_);
    return Decimal(make(KV_NUMBER(*this) / KV_NUMBER(o)));
}
Decimal Decimal::operator-() const {
    // -INT64_MIN does not fit an int64, so that one value is negated in the library.
    if (!impl_ && whole_ != std::numeric_limits<int64_t>::min()) return Decimal(-whole_);
    return Decimal(make(-KV_NUMBER(*this)));
}
Decimal Decimal::abs() const {
    if (!impl_ && whole_ != std::numeric_limits<int64_t>::min()) return Decimal(whole_ < 0 ? -whole_ : whole_);
    return Decimal(make(boost::multiprecision::abs(KV_NUMBER(*this))));
}

Decimal Decimal::rounded(int fractionDigits) const {
    // A whole number already has no fraction digits; a negative count, which rounds to tens or
    // hundreds, still has to go through the scaling below.
    if (!impl_ && fractionDigits >= 0) return *this;
    Number scale = boost::multiprecision::pow(Number(10), fractionDigits);
    Number scaled = KV_NUMBER(*this) * scale;
    // Rounds half away from zero by shifting: 2.25 at one digit scales to 22.5, floor(23.0) is 23,
    // and dividing back gives 2.3; -2.25 mirrors this to -23 and -2.3.
    Number r = scaled < 0 ? -boost::multiprecision::floor(-scaled + Number("0.5"))
                          : boost::multiprecision::floor(scaled + Number("0.5"));
    return Decimal(make(r / scale));
}

Decimal Decimal::truncated() const {
    if (!impl_) return *this;
    return Decimal(make(boost::multiprecision::trunc(impl_->n)));
}

bool Decimal::isZero() const { return impl_ ? impl_->n == zero() : whole_ == 0; }
bool Decimal::isNegative() const { return impl_ ? impl_->n < zero() : whole_ < 0; }
double Decimal::toDouble() const {
    if (!impl_) return static_cast<double>(whole_);
    // Whole numbers below 2^53 convert exactly through a 64-bit integer, far
    // faster than the general conversion.
    static const Number limit(static_cast<long long>(kExactDoubleLimit));
    const Number& n = impl_->n;
    if (boost::multiprecision::trunc(n) == n && boost::multiprecision::abs(n) < limit) {
        return static_cast<double>(n.convert_to<long long>());
    }
    return n.convert_to<double>();
}

int64_t Decimal::toInt64() const {
    if (!impl_) return whole_;
    Number t = boost::multiprecision::trunc(impl_->n);
    // The truncated value is checked against the bounds before conversion, so 1e30 returns
    // INT64_MAX.
    if (t >= Number(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
    if (t <= Number(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
    return t.convert_to<int64_t>();
}

std::string Decimal::toString() const {
    if (!impl_) return std::to_string(whole_);
    std::string s = impl_->n.str(0, std::ios_base::fixed);
    // Zeros are trimmed only after a point, so "12.500" becomes "12.5" and "2.000" becomes "2",
    // while "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A -0 kept by fromDouble prints as "-0"; this gives it the plain form.
    if (s == "-0") s = "0";
    return s;
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Mixed forms compare by value: 2 and parse("2.0"), which is a heap block, are equal.
    if (!a.impl_ && !b.impl_) return a.whole_ == b.whole_;
    return KV_NUMBER(a) == KV_NUMBER(b);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (!a.impl_ && !b.impl_) return a.whole_ <=> b.whole_;
    const Number x = KV_NUMBER(a), y = KV_NUMBER(b);
    if (x < y) return std::strong_ordering::less;
    if (x > y) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

#undef KV_NUMBER

}  // namespace kv
