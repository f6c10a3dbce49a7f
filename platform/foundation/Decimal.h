#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Exact decimal arithmetic for amounts (50 significant digits). Immutable.
// Whole numbers (nearly every amount) are held in place; only fractions and
// numbers beyond the 64-bit range take a heap block.
class Decimal {
public:
    Decimal() = default;                       // zero
    Decimal(int64_t value) : whole_(value) {}  // NOLINT(google-explicit-constructor): amounts mix freely with integers
    static Decimal fromDouble(double value);
    // Plain decimal notation ("-12.50", "1e3" too); none for anything else.
    static std::optional<Decimal> parse(std::string_view text);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Division by zero raises kv::Exception "ArithmeticException".
    Decimal operator/(const Decimal& o) const;
    Decimal operator-() const;
    Decimal abs() const;
    // Rounds half away from zero to the given number of fraction digits.
    Decimal rounded(int fractionDigits) const;
    Decimal truncated() const;  // toward zero

    bool isZero() const;
    bool isNegative() const;
    double toDouble() const;
    // Saturates at the int64 range; the fraction is cut toward zero.
    int64_t toInt64() const;

    // Plain notation without exponent and without trailing fraction zeros.
    std::string toString() const;

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    struct Impl;

private:
    explicit Decimal(std::shared_ptr<const Impl> impl);
    // The value when impl_ is empty.
    int64_t whole_ = 0;
    std::shared_ptr<const Impl> impl_;
};

}  // namespace kv
