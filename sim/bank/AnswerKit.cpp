/*
 * Turns the text arguments of bank commands into typed values and checks shared by the answer
 * builders. Amounts and counts go through boundOf, which accepts only digits, dots and minus
 * signs. Dates go through dayOf, which maps Solar Hijri or Gregorian dates to a UTC day start.
 * checkCard resolves a card and reports the first check that fails, and registerAnswers binds each
 * table row to the dispatcher over one bank.
 */
#include "sim/bank/AnswerKit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/dispatch/BankData.h"

namespace sim::bank {

namespace {

// Days since 1970-01-01 of a Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Example 1970-01-01: months count from March, so y becomes 1969, era 4, yoe 369, doy 306 and
    // doe 135080; then 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Days since 1970-01-01 of a Solar Hijri date (the 33-year arithmetic rule).
int64_t daysFromSolarHijri(int64_t jy, int64_t jm, int64_t jd) {
    jy += 1595;
    int64_t days = -355668 + 365 * jy + (jy / 33) * 8 + ((jy % 33) + 3) / 4 + jd;
    days += jm < 7 ? (jm - 1) * 31 : (jm - 7) * 30 + 186;
    // days counts from the Gregorian 0000-03-01 era of the same rule; move it
    // to a Gregorian date and then to days since 1970.
    int64_t gy = 400 * (days / 146097);
    days %= 146097;
    if (days > 36524) {
        --days;
        gy += 100 * (days / 36524);
        days %= 36524;
        if (days >= 365) ++days;
    }
    gy += 4 * (days / 1461);
    days %= 1461;
    if (days > 365) {
        gy += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    int64_t gd = days + 1;
    const bool leap = (gy % 4 == 0 && gy % 100 != 0) || gy % 400 == 0;
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int gm = 0;
    while (gm < 12 && gd > monthDays[gm]) gd -= monthDays[gm++];
    return daysFromCivil(gy, gm + 1, gd);
}

}  // namespace

std::vector<std::string> argumentsOf(const CommandContext& c) { return Dispatcher::ownArguments(c.args); }

size_t ownerOf(const CommandContext& c) {
    const auto& all = c.bank.customers();
    for (size_t i = 0; i < all.size(); ++i) {
        // Compares addresses, so the customer must be an element of the bank's own list; otherwise
        // the answer is the list's size, past every index.
        if (&all[i] == c.customer) return i;
    }
    return all.size();
}

std::optional<double> amountOf(const std::string& text) {
    std::optional<double> v = boundOf(text);
    // Zero and negatives become none, so "-3" and "0" give none.
    if (!v || !(*v > 0)) return std::nullopt;
    return v;
}

std::optional<double> boundOf(const std::string& text) {
    if (text.empty() || text == "null") return std::nullopt;
    // Only digits, dots and minus signs pass, so "1e5", "+5" and blanks give none before strtod
    // runs.
    for (char ch : text) {
        if (!(ch >= '0' && ch <= '9') && ch != '.' && ch != '-') return std::nullopt;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod must consume the whole text: "1.2.3" stops at the second dot and gives none.
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> integerOf(const std::string& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, v);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return v;
}

std::optional<int64_t> dayOf(const std::string& text) {
    if (text.empty() || text == "null") return std::nullopt;
    int64_t y = 0, m = 0, d = 0;
    std::string digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') digits += ch;
    }
    // All-digit text must be exactly eight digits, so "14020101" gives 1402-01-01; any other text
    // needs three numbers with one separator character between each, as in "2023-05-01".
    if (digits.size() == text.size()) {
        if (digits.size() != 8) return std::nullopt;
        y = std::stoll(digits.substr(0, 4));
        m = std::stoll(digits.substr(4, 2));
        d = std::stoll(digits.substr(6, 2));
    } else {
        long long a = 0, b = 0, e = 0;
        char s1 = 0, s2 = 0;
        int used = 0;
        if (std::sscanf(text.c_str(), "%lld%c%lld%c%lld%n", &a, &s1, &b, &s2, &e, &used) != 5 ||
            static_cast<size_t>(used) != text.size()) {
            return std::nullopt;
        }
        y = a;
        m = b;
        d = e;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return std::nullopt;
    // Years below 1700 are read as Solar Hijri: 1402 goes through daysFromSolarHijri and 2023
    // through daysFromCivil.
    int64_t days = y < 1700 ? daysFromSolarHijri(y, m, d) : daysFromCivil(y, m, d);
    return days * kDayMillis;
}

std::string amountText(double amount) {
    char buffer[64];
    // Whole amounts below 1e15 print with no decimals, so 1500.0 becomes "1500"; other amounts get
    // two decimals, so 12.5 becomes "12.50".
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", amount);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    }
    return buffer;
}

CardCheck checkCard(DemoBank& bank, const CommandContext& c, const std::vector<std::string>& args, size_t first) {
    CardCheck check;
    if (args.size() < first + 4) {
        check.failure = Dispatcher::errorAnswer(Dispatcher::kBadCommand);
        return check;
    }
    Card* card = bank.card(args[first + 1]);
    // The owner is checked before the secrets, so another customer's card reports not found rather
    // than a security error.
    if (!card || card->owner != ownerOf(c)) {
        check.failure = Dispatcher::errorAnswer(errors::kCardNotFound);
    } else if (card->pin != args[first] || card->cvv2 != args[first + 2] || card->expiry != args[first + 3]) {
        check.failure = Dispatcher::errorAnswer(errors::kCardSecurity);
    } else if (card->status != 0) {
        check.failure = Dispatcher::errorAnswer(errors::kCardNotActive);
    } else {
        check.card = card;
    }
    return check;
}

void registerAnswers(Dispatcher& dispatcher, const Bank& bank, std::span<const AnswerRow> rows) {
    for (const AnswerRow& row : rows) {
        dispatcher.setAnswer(row.word, row.arity,
                             [bank, answer = row.answer](CommandContext& c) { return answer(*bank, c); });
    }
}

}  // namespace sim::bank
