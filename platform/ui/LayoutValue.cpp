/*
 * Turns parsed layout values into the typed values that property setters take. Each reader answers
 * nullopt when the value is of the wrong kind or out of range. The range-checked readers (count,
 * length, fraction) and the list readers (rect, size, insets) all build on number and integer.
 */
#include "platform/ui/LayoutValue.h"

#include <cstdlib>

namespace kv::ui {

std::optional<double> LayoutValue::number(const Value& v) {
    // Integers count as numbers and become doubles, so "frame: [0, 0, 320, 460]" reads without
    // decimal points.
    if (v.isInteger() || v.isReal()) return v.asReal();
    return std::nullopt;
}

std::optional<int> LayoutValue::integer(const Value& v) {
    if (!v.isInteger()) return std::nullopt;
    int64_t i = v.asInteger();
    // A value outside 32 bits is refused rather than truncated; 3000000000 gives nullopt.
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return static_cast<int>(i);
}

std::optional<int> LayoutValue::count(const Value& v) {
    auto i = integer(v);
    if (!i || *i < 0) return std::nullopt;
    return i;
}

std::optional<double> LayoutValue::length(const Value& v) {
    auto n = number(v);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

std::optional<double> LayoutValue::fraction(const Value& v) {
    auto n = number(v);
    if (!n || *n < 0 || *n > 1) return std::nullopt;
    return n;
}

std::optional<bool> LayoutValue::boolean(const Value& v) {
    if (v.isBool()) return v.asBool();
    return std::nullopt;
}

namespace {
bool numbers(const Value& v, size_t count, double* out) {
    // The list must have exactly `count` items, and each must be a number. On failure `out` may be
    // partly written, and callers discard it.
    if (!v.isArray() || v.array().size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        auto n = LayoutValue::number(v.array()[i]);
        if (!n) return false;
        out[i] = *n;
    }
    return true;
}
}  // namespace

std::optional<Rect> LayoutValue::rect(const Value& v) {
    double n[4];
    if (!numbers(v, 4, n)) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

std::optional<Size> LayoutValue::size(const Value& v) {
    double n[2];
    if (!numbers(v, 2, n)) return std::nullopt;
    return Size{n[0], n[1]};
}

std::optional<EdgeInsets> LayoutValue::insets(const Value& v) {
    double n[4];
    if (!numbers(v, 4, n)) return std::nullopt;
    return EdgeInsets{n[0], n[1], n[2], n[3]};
}

std::optional<Color> LayoutValue::color(const Value& v) {
    if (!v.isText()) return std::nullopt;
    return Color::parse(v.asText());
}

std::optional<Font> LayoutValue::font(const Value& v) {
    // A bare number is a system font of that size: "font: 15" gives systemFont(15). Zero or a
    // negative size is refused.
    if (auto n = number(v)) {
        if (*n <= 0) return std::nullopt;
        return Font::systemFont(*n);
    }
    if (!v.isText()) return std::nullopt;
    std::string t = v.asText();
    Font f = Font::standard();
    // "bold" counts only as a prefix. "bold 15" leaves " 15", the spaces are stripped, and the
    // size is 15. "bold" alone leaves an empty rest and gives the standard font in bold.
    if (t.rfind("bold", 0) == 0) {
        f.bold = true;
        t = t.substr(4);
    }
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    if (t.empty()) return f;
    char* end = nullptr;
    double size = std::strtod(t.c_str(), &end);
    // All of the rest must be the number: "15pt" fails because strtod stops at 'p'. A quoted "15"
    // reaches here and sets the size on Font::standard(), not on systemFont.
    if (end == t.c_str() || *end != '\0' || size <= 0) return std::nullopt;
    f.size = size;
    return f;
}

std::optional<TextAlignment> LayoutValue::alignment(const Value& v) {
    if (!v.isText()) return std::nullopt;
    const std::string& t = v.asText();
    if (t == "left") return TextAlignment::Left;
    if (t == "center") return TextAlignment::Center;
    if (t == "right") return TextAlignment::Right;
    // "natural" is accepted as well as left, center and right.
    if (t == "natural") return TextAlignment::Natural;
    return std::nullopt;
}

std::optional<std::string> LayoutValue::text(const Value& v) {
    if (!v.isText()) return std::nullopt;
    return v.asText();
}

std::optional<std::vector<std::string>> LayoutValue::texts(const Value& v) {
    if (!v.isArray()) return std::nullopt;
    std::vector<std::string> all;
    for (auto& item : v.array()) {
        auto t = text(item);
        if (!t) return std::nullopt;
        all.push_back(*t);
    }
    return all;
}

std::optional<ImagePtr> LayoutValue::image(const Value& v) {
    // A plain name goes straight to Image::named. A null result is still returned as a value, not
    // as nullopt.
    if (auto name = text(v)) return Image::named(*name);
    // ["name", top, left, bottom, right]: stretchable, the caps in points.
    if (!v.isArray() || v.array().size() != 5) return std::nullopt;
    auto name = text(v.array()[0]);
    if (!name) return std::nullopt;
    EdgeInsets caps;
    // The list's order (top, left, bottom, right) maps onto these cap fields. Each cap goes
    // through length, so a negative cap fails.
    double* edges[] = {&caps.top, &caps.left, &caps.bottom, &caps.right};
    for (size_t i = 0; i < 4; ++i) {
        auto edge = length(v.array()[i + 1]);
        if (!edge) return std::nullopt;
        *edges[i] = *edge;
    }
    auto image = Image::named(*name);
    // A missing image passes through as a null image, so the setter decides whether to refuse it.
    return image ? image->resizableImageWithCapInsets(caps) : image;
}

}  // namespace kv::ui
