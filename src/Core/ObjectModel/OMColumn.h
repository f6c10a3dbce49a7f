#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTRowWriter.h"
#include "src/Core/ObjectModel/OMLinks.h"

class OMEntity;
class DTCursor;

// How a property is held in memory and in its column.
enum class OMColumnKind {
    Integer,    // 32-bit integer; INTEGER
    Boolean,    // bool; INTEGER 0 or 1, any non-zero reads YES
    Text,       // text, "" when unset; TEXT (NULL reads "")
    Amount,     // decimal, the no-value amount when unset; REAL (NULL reads the no-value amount)
    Date,       // date, the no-value date when unset; REAL seconds since 1970
    Reference,  // another entity or none; INTEGER, its Id (0 for none)
    Memory,     // kept in memory only, or computed: no column, read by name only
};

// One property of an entity: its column (none for a memory-only or computed
// property), its property name (as the row files and valueForKey name it),
// and how to read and write it. The getter answers the value as held in
// memory (a reference answers the entity itself); the setter takes the same
// form and goes through the entity's own setter.
struct OMColumn {
    std::string Column;
    std::string Property;
    OMColumnKind Kind = OMColumnKind::Memory;
    std::function<kv::Value(const OMEntity&)> Get;
    std::function<void(OMEntity&, const kv::Value&)> Set;
    // Reference columns: the entity of a stored Id, or none.
    std::function<kv::ObjectPtr(int32_t)> Resolve;
    // Hands the stored form straight to a row writer, without a value
    // object; the builders below give it. Without it `write` goes through
    // the getter.
    void (*Put)(const OMEntity&, DTRowWriter&) = nullptr;

    bool isStored() const { return Kind != OMColumnKind::Memory; }
    // The memory form read from a cursor's column.
    kv::Value read(const DTCursor& cursor, int index) const;
    // The stored form of a memory value (a reference becomes its Id).
    kv::Value stored(kv::Value value) const;
    // Writes the entity's stored form of this column.
    void write(const OMEntity& entity, DTRowWriter& writer) const {
        if (Put) {
            Put(entity, writer);
        } else {
            writer.putValue(stored(Get(entity)));
        }
    }
};

// Builders of table entries from an entity's own getters and setters:
//   OMColumns::text<&OMDeposit::Number, &OMDeposit::setNumber>("number", "Number")
namespace OMColumns {

namespace detail {
template <class M>
struct Member;
template <class C, class R>
struct Member<R (C::*)() const> {
    using Class = C;
    using Result = std::decay_t<R>;
};
template <class C, class A>
struct Member<void (C::*)(A)> {
    using Class = C;
    using Argument = std::decay_t<A>;
};
template <auto Get>
using ClassOf = typename Member<decltype(Get)>::Class;

template <auto Get>
std::function<kv::Value(const OMEntity&)> getter() {
    return [](const OMEntity& e) { return kv::Value((static_cast<const ClassOf<Get>&>(e).*Get)()); };
}
template <auto Get>
decltype(auto) valueOf(const OMEntity& e) {
    return (static_cast<const ClassOf<Get>&>(e).*Get)();
}
// Whether the getter answers the entity's own member, which stays in place.
template <auto Get>
constexpr bool answersMember = std::is_reference_v<typename std::invoke_result_t<decltype(Get), const ClassOf<Get>&>>;
}  // namespace detail

// "_id" and the entity's Id.
OMColumn id();

template <auto Get, auto Set>
OMColumn text(const char* column, const char* property) {
    return {column,
            property,
            OMColumnKind::Text,
            detail::getter<Get>(),
            [](OMEntity& e, const kv::Value& v) {
                if (v.isText()) (static_cast<detail::ClassOf<Get>&>(e).*Set)(v.asText());
            },
            {},
            [](const OMEntity& e, DTRowWriter& w) { w.putText(detail::valueOf<Get>(e), detail::answersMember<Get>); }};
}

template <auto Get, auto Set>
OMColumn integer(const char* column, const char* property) {
    return {column,
            property,
            OMColumnKind::Integer,
            detail::getter<Get>(),
            [](OMEntity& e, const kv::Value& v) {
                (static_cast<detail::ClassOf<Get>&>(e).*Set)(static_cast<int32_t>(v.asInteger()));
            },
            {},
            [](const OMEntity& e, DTRowWriter& w) { w.putInteger(detail::valueOf<Get>(e)); }};
}

template <auto Get, auto Set>
OMColumn boolean(const char* column, const char* property) {
    return {column,
            property,
            OMColumnKind::Boolean,
            detail::getter<Get>(),
            [](OMEntity& e, const kv::Value& v) { (static_cast<detail::ClassOf<Get>&>(e).*Set)(v.asBool()); },
            {},
            [](const OMEntity& e, DTRowWriter& w) { w.putInteger(detail::valueOf<Get>(e) ? 1 : 0); }};
}

template <auto Get, auto Set>
OMColumn amount(const char* column, const char* property) {
    return {column,
            property,
            OMColumnKind::Amount,
            detail::getter<Get>(),
            [](OMEntity& e, const kv::Value& v) { (static_cast<detail::ClassOf<Get>&>(e).*Set)(v.asDecimal()); },
            {},
            [](const OMEntity& e, DTRowWriter& w) { w.putAmount(detail::valueOf<Get>(e)); }};
}

template <auto Get, auto Set>
OMColumn date(const char* column, const char* property) {
    return {column,
            property,
            OMColumnKind::Date,
            detail::getter<Get>(),
            [](OMEntity& e, const kv::Value& v) { (static_cast<detail::ClassOf<Get>&>(e).*Set)(v.asDate()); },
            {},
            [](const OMEntity& e, DTRowWriter& w) { w.putDate(detail::valueOf<Get>(e)); }};
}

// A reference to an entity of the linked table, stored as its Id and
// resolved through OMLinks; the linked class may be only declared.
template <auto Get, auto Set>
OMColumn reference(const char* column, const char* property, const char* linkedTable) {
    using Target = typename detail::Member<decltype(Set)>::Argument::element_type;
    return {column,
            property,
            OMColumnKind::Reference,
            [](const OMEntity& e) {
                return kv::Value(OMLinks::object<Target>((static_cast<const detail::ClassOf<Get>&>(e).*Get)()));
            },
            [](OMEntity& e, const kv::Value& v) {
                (static_cast<detail::ClassOf<Get>&>(e).*Set)(OMLinks::entity<Target>(v.object()));
            },
            [linkedTable](int32_t id) { return OMLinks::object<Target>(OMLinks::byId<Target>(linkedTable, id)); }};
}

// A property kept in memory only or computed (a list answers an array).
template <auto Get>
OMColumn memory(const char* property) {
    return {"", property, OMColumnKind::Memory, detail::getter<Get>(), {}, {}};
}

// A memory-only or computed property given by any function of the entity.
template <class E>
OMColumn computed(const char* property, std::function<kv::Value(const E&)> get) {
    return {"",
            property,
            OMColumnKind::Memory,
            [get = std::move(get)](const OMEntity& e) { return get(static_cast<const E&>(e)); },
            {},
            {}};
}

}  // namespace OMColumns
