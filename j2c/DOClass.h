#pragma once

// How to declare a data-object class
// ----------------------------------
// A data object is a DOBase subclass whose fields are kv::Value members,
// declared ONCE in a table of the class's own fields in wire order (the
// superclass's fields come first on the wire and are not repeated). The
// decoder reads with the table, the simulator writes with it, and
// valueForKey / setValueForKey find the fields by name through it.
//
//   // DOIban.h
//   class DOIban : public DOGeneral {
//   public:
//       static const DOClass& Class();
//       const DOClass& doClass() const override { return Class(); }
//       std::optional<std::string> getIbanNumber() const { return textOf(ibanNumber_); }
//       void setIbanNumber(kv::Value v) { ibanNumber_ = std::move(v); }
//   private:
//       kv::Value ibanNumber_;
//   };
//
//   // DOIban.cpp
//   const DOClass& DOIban::Class() {
//       static const DOClass c("DOIban", 34, &DOGeneral::Class(), DOClass::factory<DOIban>, {
//           {"ibanNumber", DOWire::Value, DOHeld::Text, &DOIban::ibanNumber_},
//       });
//       return c;
//   }
//
// and one line in DOClassList.cpp. A list field names its element class:
//   {"deposits", DOWire::FramedList, DOHeld::List, &DODeposits::deposits_, &DODeposit::Class},
// and its getter answers DOList<DODeposit>(deposits_). A none flag that is
// read but not kept names the field it clears:
//   {"balance", DOWire::Bool, DOHeld::NoneFlag, &DODepositBalance::balance_},
// A class whose reading the table cannot say overrides
// readWithJ2CDataInputStream (calling DOBase's for the table part).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "j2c/DOBase.h"
#include "j2c/DOElementArena.h"

class J2CDataInputStream;

// How a field travels.
enum class DOWire : uint8_t {
    Value,  // one tagged value (class by name)
    Bool,   // one byte, non-zero = true
    Int8,
    Int16,
    Int32,
    Int64,
    Float64,           // IEEE-754 double
    Date,              // int64 milliseconds since 1970
    FramedList,        // int32 count (0 gives an empty list), element frames
    FramedListOrNone,  // int32 count (<= 0 gives none), element frames
    LongFramedList,    // int64 count (low 32 bits; 0 gives none), element frames
    LongInlineList,    // int64 count as above, elements read in place
    TextList,          // int32 count (<= 0 gives none), tagged values
};

// How a field is held.
enum class DOHeld : uint8_t {
    Plain,      // the number or flag itself; 0 / false by default
    Boxed,      // present whenever read; none by default
    SharedBox,  // a flag compared with the shared TRUE box
    Text,       // whatever the tagged value decoded to
    DateNoneWhenZero,
    DateNoneWhenNotPositive,
    List,      // a kv::Array (of element objects, or of values)
    NoneFlag,  // read, not kept: non-zero makes the named field none
};

using DOClassRef = const DOClass& (*)();

struct DOField {
    template <class C>
    DOField(std::string_view name, DOWire wire, DOHeld held, kv::Value C::*member, DOClassRef element = nullptr)
        : name(name), wire(wire), held(held), member(static_cast<kv::Value DOBase::*>(member)), element(element) {
        static_assert(std::is_base_of_v<DOBase, C>, "fields belong to data objects");
    }

    std::string_view name;
    DOWire wire;
    DOHeld held;
    kv::Value DOBase::*member;
    DOClassRef element;

    kv::Value& of(DOBase& object) const { return object.*member; }
    const kv::Value& of(const DOBase& object) const { return object.*member; }

    // Whether valueForKey finds it (none flags are not fields of their own).
    bool isExposed() const { return held != DOHeld::NoneFlag; }
    // The value of a field never set: 0 / false for plain numbers and flags.
    kv::Value defaultValue() const;
    // The fewest bytes the field can take on the wire.
    int32_t minimumWireSize() const;

    // Reads this field of object from in (the decoder's field forms).
    void read(J2CDataInputStream& in, DOBase& object) const;
};

class DOClass {
public:
    // Makes a new object, from the arena when one is given.
    using Factory = std::shared_ptr<DOBase> (*)(DOElementArena* arena);

    DOClass(std::string name, int16_t serialVersionId, const DOClass* superclass, Factory factory,
            std::initializer_list<DOField> fields);
    DOClass(const DOClass&) = delete;
    DOClass& operator=(const DOClass&) = delete;

    template <class C>
    static std::shared_ptr<DOBase> factory(DOElementArena* arena) {
        return arena ? arena->make<C>() : std::make_shared<C>();
    }

    const std::string& name() const { return name_; }
    int16_t serialVersionId() const { return serialVersionId_; }
    const DOClass* superclass() const { return superclass_; }
    // The class's own fields, in wire order.
    const std::vector<DOField>& ownFields() const { return ownFields_; }
    // Every field on the wire: the superclass's first.
    const std::vector<const DOField*>& allFields() const { return allFields_; }
    const DOField* fieldNamed(std::string_view name) const;
    // The fewest bytes an object of this class takes on the wire.
    int32_t minimumWireSize() const { return minimumWireSize_; }
    bool isSubclassOf(const DOClass& other) const;
    // Reads every field of object from in, the superclass's first.
    void readFields(J2CDataInputStream& in, DOBase& object) const;

    // A new object with every field at its default; none for the abstract root.
    std::shared_ptr<DOBase> instantiate() const { return factory_ ? factory_(nullptr) : nullptr; }
    // The same, made in a list's arena.
    std::shared_ptr<DOBase> instantiateIn(DOElementArena& arena) const { return factory_ ? factory_(&arena) : nullptr; }

    // The data-object classes built so far (DOClassList.cpp), by name.
    static const DOClass* named(std::string_view name);
    static const std::vector<const DOClass*>& registered();

private:
    std::string name_;
    int16_t serialVersionId_;
    const DOClass* superclass_;
    Factory factory_;
    std::vector<DOField> ownFields_;
    std::vector<const DOField*> allFields_;
    int32_t minimumWireSize_ = 0;
};
