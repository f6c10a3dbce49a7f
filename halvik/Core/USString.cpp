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
