#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace kv::ui {

class Connectable;

// The properties a class takes from layout files, declared once per class as
// a table of (name, value reader, setter). A class's table names its base
// class's table, so a subclass takes every property of its bases; where both
// name a property, the subclass's entry holds. The layout loader looks each
// property up here and sets it; a name found nowhere is an unknown property.
//
//     const LayoutProperties& Label::layoutProperties() const {
//         static const LayoutProperties table(View::layoutProperties(), {
//             layoutProperty<Label>("text", LayoutValue::text, &Label::setText),
//             layoutProperty<Label>("lines", LayoutValue::count, &Label::setNumberOfLines),
//         });
//         return table;
//     }
//
// The reader answers none when the value does not fit; the setter is called
// with what it read, and may answer false to refuse a value that depends on
// the object (an index past its items).
class LayoutProperties {
public:
    // Sets the property on the object; false when the value is unusable.
    using Setter = std::function<bool(Connectable& object, const Value& value)>;
    struct Entry {
        std::string name;
        Setter set;
    };

    // The table of a class without a base table.
    explicit LayoutProperties(std::vector<Entry> entries = {});
    LayoutProperties(const LayoutProperties& base, std::vector<Entry> entries);
    LayoutProperties(const LayoutProperties&) = delete;
    LayoutProperties& operator=(const LayoutProperties&) = delete;

    // The setter of that name, the class's own or a base's; none when unknown.
    const Setter* find(const std::string& name) const;
    // Every name taken, bases' included, sorted.
    std::vector<std::string> names() const;

private:
    const LayoutProperties* base_ = nullptr;
    std::map<std::string, Setter> own_;
};

// One entry of class T's table. `read` turns the layout value into what
// `set` takes (a function answering std::optional); `set` is a member
// function of T or a callable taking (T&, value), answering void or bool.
template <class T, class Reader, class SetterFn>
LayoutProperties::Entry layoutProperty(std::string name, Reader read, SetterFn set) {
    return {std::move(name),
            [read = std::move(read), set = std::move(set)](Connectable& object, const Value& value) -> bool {
                auto* target = dynamic_cast<T*>(&object);
                if (!target) return false;
                auto read_value = std::invoke(read, value);
                if (!read_value) return false;
                using Result = std::invoke_result_t<const SetterFn&, T&, decltype(*read_value)>;
                if constexpr (std::is_same_v<Result, bool>) {
                    return std::invoke(set, *target, *read_value);
                } else {
                    std::invoke(set, *target, *read_value);
                    return true;
                }
            }};
}

}  // namespace kv::ui
