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

struct Decimal::Impl {
    Number n;
    // The value itself when it was made from a whole number that a double
    // holds exactly, so toDouble (every stored amount) needs no conversion;
    // NaN otherwise.
    double whole = std::numeric_limits<double>::quiet_NaN();

    explicit Impl(Number number) : n(std::move(number)) {}
    Impl(int64_t value, double exact) : n(static_cast<long long>(value)), whole(exact) {}
};

namespace {
std::shared_ptr<const Decimal::Impl> make(Number n) { return std::make_shared<const Decimal::Impl>(std::move(n)); }
// 2^53: every whole number below it is exact as a double.
constexpr double kExactDoubleLimit = 9007199254740992.0;
constexpr int64_t kExactIntegerLimit = int64_t(1) << 53;
const Number& zero() {
    static const Number z(0);
    return z;
}
}  // namespace

Decimal::Decimal() : impl_(make(Number(0))) {}
Decimal::Decimal(int64_t value) {
    const bool exact = value > -kExactIntegerLimit && value < kExactIntegerLimit;
    impl_ = std::make_shared<const Impl>(value,
                                         exact ? static_cast<double>(value) : std::numeric_limits<double>::quiet_NaN());
}
Decimal::Decimal(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

Decimal Decimal::fromDouble(double value) {
    // Whole numbers that a double holds exactly take the fast integer road
    // (amounts and row values are mostly whole); -0 keeps the text road.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactDoubleLimit &&
        !(value == 0 && std::signbit(value))) {
        return Decimal(static_cast<int64_t>(value));
    }
    // Through the shortest round-trip text, so 0.1 stays 0.1.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (result.ec == std::errc()) {
        *result.ptr = '\0';
        return Decimal(make(Number(buf)));
    }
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
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            if (++expDigits > 4) return std::nullopt;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return Decimal(make(Number(std::string(text))));
}

Decimal Decimal::operator+(const Decimal& o) const { return Decimal(make(impl_->n + o.impl_->n)); }
Decimal Decimal::operator-(const Decimal& o) const { return Decimal(make(impl_->n - o.impl_->n)); }
Decimal Decimal::operator*(const Decimal& o) const { return Decimal(make(impl_->n * o.impl_->n)); }
Decimal Decimal::operator/(const Decimal& o) const {
    if (o.impl_->n == zero()) throw Exception("ArithmeticException", "Division by zero");
    return Decimal(make(impl_->n / o.impl_->n));
}
Decimal Decimal::operator-() const { return Decimal(make(-impl_->n)); }
Decimal Decimal::abs() const { return Decimal(make(boost::multiprecision::abs(impl_->n))); }

Decimal Decimal::rounded(int fractionDigits) const {
    Number scale = boost::multiprecision::pow(Number(10), fractionDigits);
    Number scaled = impl_->n * scale;
    Number r = scaled < 0 ? -boost::multiprecision::floor(-scaled + Number("0.5"))
                          : boost::multiprecision::floor(scaled + Number("0.5"));
    return Decimal(make(r / scale));
}

Decimal Decimal::truncated() const { return Decimal(make(boost::multiprecision::trunc(impl_->n))); }

bool Decimal::isZero() const { return impl_->n == zero(); }
bool Decimal::isNegative() const { return impl_->n < zero(); }
double Decimal::toDouble() const {
    // Whole numbers below 2^53 convert exactly through a 64-bit integer, far
    // faster than the general conversion.
    if (!std::isnan(impl_->whole)) return impl_->whole;
    static const Number limit(static_cast<long long>(kExactDoubleLimit));
    const Number& n = impl_->n;
    if (boost::multiprecision::trunc(n) == n && boost::multiprecision::abs(n) < limit) {
        return static_cast<double>(n.convert_to<long long>());
    }
    return n.convert_to<double>();
}

int64_t Decimal::toInt64() const {
    Number t = boost::multiprecision::trunc(impl_->n);
    if (t >= Number(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
    if (t <= Number(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
    return t.convert_to<int64_t>();
}

std::string Decimal::toString() const {
    std::string s = impl_->n.str(0, std::ios_base::fixed);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

bool operator==(const Decimal& a, const Decimal& b) { return a.impl_->n == b.impl_->n; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.impl_->n < b.impl_->n) return std::strong_ordering::less;
    if (a.impl_->n > b.impl_->n) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace kv
