#pragma once

#include <cstdint>
#include <string>

namespace kv {

// A moment: seconds since 1970-01-01 00:00 UTC, as a double.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

    static Date now();
    // Milliseconds since 1970, as the server sends them (truncated toward zero).
    static Date fromMilliseconds(int64_t millis);

    constexpr double timeIntervalSince1970() const { return seconds_; }
    Date addingSeconds(double seconds) const { return Date(seconds_ + seconds); }

    // The date-only mark: 100 says the date stands for a day without a time of
    // day (displays leave the time out); anything else means date and time.
    // Equality and order ignore it.
    static constexpr int OnlyDateMark = 100;
    constexpr int onlyDate() const { return onlyDate_; }
    constexpr void setOnlyDate(int mark) { onlyDate_ = mark; }
    constexpr bool isOnlyDate() const { return onlyDate_ == OnlyDateMark; }

    // ISO 8601 in UTC, for logs and debugging.
    std::string toString() const;

    friend constexpr bool operator==(Date a, Date b) { return a.seconds_ == b.seconds_; }
    friend constexpr auto operator<=>(Date a, Date b) { return a.seconds_ <=> b.seconds_; }

private:
    double seconds_ = 0;
    int onlyDate_ = 0;
};

}  // namespace kv
