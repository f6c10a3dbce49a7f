#include "halvik/Core/USString.h"

#include "halvik/Extenders/InterfaceLanguage.h"

// In UTF-8 the Persian digits U+06F0 to U+06F9 are DB B0 to DB B9.
namespace {

constexpr unsigned char kLead = 0xDB;
constexpr unsigned char kZeroTrail = 0xB0;

}  // namespace

std::string USString::persianizeDigitsInString(std::string_view text) {
    if (Extender::isEnglishInterface()) return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out.push_back(static_cast<char>(kLead));
            out.push_back(static_cast<char>(kZeroTrail + (c - '0')));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string USString::unPersianizeDigitsInString(std::string_view text) {
    if (Extender::isEnglishInterface()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == kLead && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= kZeroTrail && next <= kZeroTrail + 9) {
                out.push_back(static_cast<char>('0' + (next - kZeroTrail)));
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string USString::persianizeDecimalInString(std::string_view text) {
    std::string out = persianizeDigitsInString(text);
    if (Extender::isEnglishInterface()) return out;
    auto digitEndingAt = [&out](size_t end) {  // a Persian digit in out[end-2, end)
        return end >= 2 && static_cast<unsigned char>(out[end - 2]) == kLead &&
               static_cast<unsigned char>(out[end - 1]) >= kZeroTrail &&
               static_cast<unsigned char>(out[end - 1]) <= kZeroTrail + 9;
    };
    auto digitAt = [&out](size_t at) {
        return at + 1 < out.size() && static_cast<unsigned char>(out[at]) == kLead &&
               static_cast<unsigned char>(out[at + 1]) >= kZeroTrail &&
               static_cast<unsigned char>(out[at + 1]) <= kZeroTrail + 9;
    };
    std::string shown;
    shown.reserve(out.size() + 4);
    size_t i = 0;
    while (i < out.size()) {
        if (!digitAt(i)) {
            shown.push_back(out[i++]);
            continue;
        }
        // A run of digits, points and group commas: a decimal number has one
        // point between two digits; more (a loan's number) is no decimal.
        size_t end = i;
        size_t points = 0;
        while (end < out.size()) {
            if (digitAt(end)) end += 2;
            else if ((out[end] == '.' || out[end] == ',') && digitEndingAt(end) && digitAt(end + 1)) {
                if (out[end] == '.') ++points;
                ++end;
            } else break;
        }
        for (size_t k = i; k < end; ++k) {
            // U+066B ARABIC DECIMAL SEPARATOR.
            if (out[k] == '.' && points == 1) shown += "\u066B";
            else shown.push_back(out[k]);
        }
        i = end;
    }
    return shown;
}

std::string USString::leftToRightRun(std::string_view text) {
    // U+2066 LEFT-TO-RIGHT ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE; a
    // no-break space (U+00A0) for each space between the number's groups.
    std::string run = "\u2066";
    for (char c : text) {
        if (c == ' ') run += "\u00A0";
        else run.push_back(c);
    }
    run += "\u2069";
    return run;
}
