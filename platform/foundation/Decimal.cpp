#include "platform/foundation/Decimal.h"

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cctype>
#include <limits>

#include "platform/foundation/Exception.h"

namespace kv {

using Number = boost::multiprecision::cpp_dec_float_50;

struct Decimal::Impl {
    Number n;
};

namespace {
std::shared_ptr<const Decimal::Impl> make(Number n) {
    return std::make_shared<const Decimal::Impl>(Decimal::Impl{std::move(n)});
}
const Number& zero() {
    static const Number z(0);
    return z;
}
}  // namespace

Decimal::Decimal() : impl_(make(Number(0))) {}
Decimal::Decimal(int64_t value) : impl_(make(Number(value))) {}
Decimal::Decimal(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

Decimal Decimal::fromDouble(double value) {
    // Through the shortest round-trip text, so 0.1 stays 0.1.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    for (int precision = 1; precision <= 17; ++precision) {
        char shortBuf[64];
        std::snprintf(shortBuf, sizeof shortBuf, "%.*g", precision, value);
        if (std::strtod(shortBuf, nullptr) == value) {
            return Decimal(make(Number(shortBuf)));
        }
    }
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
double Decimal::toDouble() const { return impl_->n.convert_to<double>(); }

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
