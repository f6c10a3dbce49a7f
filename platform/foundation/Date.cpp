#include "platform/foundation/Date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace kv {

Date Date::now() {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Date(static_cast<double>(us) / 1e6);
}

Date Date::fromMilliseconds(int64_t millis) {
    // Whole seconds truncate toward zero: 1999 ms is 1 s and -1999 ms is -1 s;
    // the remaining milliseconds are kept as the fraction.
    return Date(static_cast<double>(millis / 1000) + static_cast<double>(millis % 1000) / 1000.0);
}

std::string Date::toString() const {
    double whole = std::floor(seconds_);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    int ms = static_cast<int>(std::lround((seconds_ - whole) * 1000.0));
    if (ms == 1000) ms = 999;
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

}  // namespace kv
