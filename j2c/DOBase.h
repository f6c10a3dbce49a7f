#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "j2c/INExternalizable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class DOClass;

// The base of every data object. A data object's fields are kv::Value members
// declared once in its class's field table (see DOClass.h); the table drives
// reading (and the simulator's writing), and exposes the fields by name. A new
// object has every field at its default: none, or 0 / false for plain numbers
// and flags.
class DOBase : public kv::Object, public INExternalizable {
public:
    // The field table of this object's class.
    virtual const DOClass& doClass() const = 0;
    // The root of the class tree: no fields, not creatable.
    static const DOClass& Class();

    std::string className() const override;

    // Reads every field of the class table, superclass fields first.
    void readWithJ2CDataInputStream(J2CDataInputStream& in) override;

    int16_t getSerialVersionId() const;

    // Not on the wire; nothing in the system sets or reads it.
    void setWritingTheLengthOfArrayElementWithBOOL(bool flag) { writingTheLengthOfArrayElement_ = flag; }
    bool isWritingTheLengthOfArrayElement() const { return writingTheLengthOfArrayElement_; }

    // A field by its name ("success", "sessionId"); none for an unknown name.
    // A plain number or flag that was never set answers its 0 / false.
    kv::Value valueForKey(std::string_view name) const;
    // Sets a field by name; answers false for an unknown name.
    bool setValueForKey(std::string_view name, kv::Value value);

    // The object as T, or none when it is of another class.
    template <class T>
    static std::shared_ptr<T> cast(const std::shared_ptr<DOBase>& object) {
        return std::dynamic_pointer_cast<T>(object);
    }
    template <class T>
    static std::shared_ptr<T> cast(const kv::Value& value) {
        return value.objectAs<T>();
    }

protected:
    // Typed views of the stored values, for the getters of the subclasses.
    static std::optional<std::string> textOf(const kv::Value& v);
    static std::optional<bool> boolOf(const kv::Value& v);
    static std::optional<int64_t> integerOf(const kv::Value& v);
    static std::optional<double> realOf(const kv::Value& v);
    static std::optional<kv::Date> dateOf(const kv::Value& v);
    static kv::Value boxBool(std::optional<bool> b);
    static kv::Value boxInteger(std::optional<int64_t> i, int bits);
    static kv::Value boxReal(std::optional<double> d);
    static kv::Value boxDate(std::optional<kv::Date> d);

private:
    bool writingTheLengthOfArrayElement_ = false;
};
