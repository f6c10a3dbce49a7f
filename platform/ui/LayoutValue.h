#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace kv::ui {

// Reading the values of layout-file properties: the value readers of the
// classes' property tables (see LayoutProperties). Each answers none when the
// value does not fit.
class LayoutValue {
public:
    // A number (integer or real).
    static std::optional<double> number(const Value& v);
    static std::optional<int> integer(const Value& v);
    // An integer of 0 or more.
    static std::optional<int> count(const Value& v);
    // A number of 0 or more.
    static std::optional<double> length(const Value& v);
    // A number from 0 to 1.
    static std::optional<double> fraction(const Value& v);
    static std::optional<bool> boolean(const Value& v);
    // [x, y, width, height].
    static std::optional<Rect> rect(const Value& v);
    // [width, height].
    static std::optional<Size> size(const Value& v);
    // [top, left, bottom, right].
    static std::optional<EdgeInsets> insets(const Value& v);
    // A colour name or "#RRGGBB[AA]" (see Color::parse).
    static std::optional<Color> color(const Value& v);
    // A size ("15"), or "bold 15" / "bold".
    static std::optional<Font> font(const Value& v);
    // left, center, right.
    static std::optional<TextAlignment> alignment(const Value& v);
    // A text; numbers are not texts.
    static std::optional<std::string> text(const Value& v);
    // A list of texts.
    static std::optional<std::vector<std::string>> texts(const Value& v);
    // The bundle image of that name; a missing image reads as a null image
    // (Image::named has logged it), which the setter may refuse. A list
    // ["name", top, left, bottom, right] makes it stretchable with those caps
    // (points), which keep their size while the middle stretches.
    static std::optional<ImagePtr> image(const Value& v);

    // A reader of one word of a fixed set, each standing for a value:
    //     LayoutValue::word<Style>({{"plain", Style::Plain}, {"grouped", Style::Grouped}})
    template <class E>
    static auto word(std::initializer_list<std::pair<const char*, E>> words) {
        std::vector<std::pair<std::string, E>> table(words.begin(), words.end());
        return [table = std::move(table)](const Value& v) -> std::optional<E> {
            auto t = text(v);
            if (!t) return std::nullopt;
            for (auto& [name, meaning] : table)
                if (name == *t) return meaning;
            return std::nullopt;
        };
    }
};

}  // namespace kv::ui
