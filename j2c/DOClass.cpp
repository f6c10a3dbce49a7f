#include "j2c/DOClass.h"

#include <memory>
#include <utility>

#include "j2c/INSerializer.h"
#include "j2c/J2CDataInputStream.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"

namespace {

// Puts a value just read into its field. A field still empty (as every field
// of a new element is) is built in place: assigning one value to another
// goes through the variant's dispatch twice, a cost ten thousand elements
// feel.
template <class T>
inline void put(kv::Value& target, T&& made) {
    if (target.isNone()) {
        // An empty value holds nothing to release.
        std::construct_at(&target, std::forward<T>(made));
    } else {
        target = kv::Value(std::forward<T>(made));
    }
}

void putDate(kv::Value& target, int64_t millis, DOHeld held) {
    if ((held == DOHeld::DateNoneWhenZero && millis == 0) || (held == DOHeld::DateNoneWhenNotPositive && millis <= 0)) {
        target = kv::Value();
    } else {
        put(target, kv::Date::fromMilliseconds(millis));
    }
}

// Counts come off the wire: nothing is allocated from them up front, and a
// count the rest of the data cannot hold is refused before any element is read.
// A framed list's count fails the whole decode. Inline and text lists would
// only run into the end of the data item by item, so for them it is that same
// end-of-data error, which a surrounding element frame drops as usual.
enum class Excess { FailsDecode, IsEndOfData };

// The count was the last countBytes bytes read; a refused count is named by
// its first byte.
void checkCount(J2CDataInputStream& in, int64_t count, int countBytes, int64_t bytesEach, const DOField& field,
                Excess excess = Excess::FailsDecode) {
    int64_t left = in.available();
    if (left < 0) return;
    if (bytesEach < 1) bytesEach = 1;
    if (count <= left / bytesEach) return;
    const int64_t end = in.offset();
    const int64_t at = end < 0 ? -1 : end - countBytes;
    if (excess == Excess::IsEndOfData) in.fail<J2CEOFException>(at);
    in.fail<J2CDecodeException>(at, "list \"" + std::string(field.name) + "\" counts " + std::to_string(count) +
                                        " elements but only " + std::to_string(left) + " bytes are left");
}

void readFramedElements(J2CDataInputStream& in, kv::Value& list, int32_t count, int countBytes, const DOField& field) {
    checkCount(in, count, countBytes, 2, field);  // every frame has its two length bytes
    const DOClass& element = field.element();
    list = kv::Value(kv::Array());
    // The count is within what the data can hold (above): the list is made once.
    kv::Array& items = list.mutableArray();
    items.reserve(static_cast<size_t>(count));
    DOElementArena arena(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<DOBase> e = element.instantiateIn(arena);
        DOBase& read = *e;
        items.emplace_back(std::move(e));
        INSerializer::readElementOfArrayWithJ2CDataInputStream(in, read);
    }
}

// Only the low 32 bits of a long count are used, as a signed number.
int32_t lowWord(int64_t count) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count))); }

// A value field: nearly always a text (a description, a name). Its header is
// looked at in place, and a text is put straight into the field; anything
// else, and a header not all there, goes the general way, which then reads
// those bytes again and fails as it always did.
void readValue(J2CDataInputStream& in, kv::Value& target) {
    // The version (up to 1 reads on without a warning), the null flag, the tag.
    const uint8_t* head = in.peek(3);
    if (head != nullptr && static_cast<int8_t>(head[0]) <= 1 && head[1] == 0 && head[2] == INSerializer::TAG_TEXT) {
        in.skipPeeked(3);
        put(target, in.readUTF());
        return;
    }
    put(target, INSerializer::deserializeWithJ2CDataInputStream(in));
}

// The list forms, out of the way of the one-value forms that every element
// reads many of.
[[gnu::noinline]] void readList(J2CDataInputStream& in, kv::Value& target, const DOField& field) {
    switch (field.wire) {
        case DOWire::FramedList: {
            int32_t count = in.readInt();
            // The format has no negative counts; one gives an empty list.
            readFramedElements(in, target, count < 0 ? 0 : count, 4, field);
            return;
        }
        case DOWire::FramedListOrNone: {
            int32_t count = in.readInt();
            if (count > 0) readFramedElements(in, target, count, 4, field);
            return;
        }
        case DOWire::LongFramedList: {
            int32_t count = lowWord(in.readLong());
            if (count > 0) readFramedElements(in, target, count, 8, field);
            return;
        }
        case DOWire::LongInlineList: {
            int32_t count = lowWord(in.readLong());
            if (count <= 0) return;
            const DOClass& e = field.element();
            checkCount(in, count, 8, e.minimumWireSize(), field, Excess::IsEndOfData);
            target = kv::Value(kv::Array());
            kv::Array& items = target.mutableArray();
            items.reserve(static_cast<size_t>(count));
            DOElementArena arena(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                std::shared_ptr<DOBase> item = e.instantiateIn(arena);
                DOBase& read = *item;
                items.emplace_back(std::move(item));
                read.readWithJ2CDataInputStream(in);
            }
            return;
        }
        case DOWire::TextList: {
            int32_t count = in.readInt();
            if (count <= 0) return;
            checkCount(in, count, 4, 2, field, Excess::IsEndOfData);
            target = kv::Value(kv::Array());
            kv::Array& items = target.mutableArray();
            items.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) items.push_back(INSerializer::deserializeWithJ2CDataInputStream(in));
            return;
        }
        default: return;  // one value: readField reads it
    }
}

// One field of object from in. Inlined into the loop over a class's fields:
// an element of a long list reads a few fields, and a call for each was a
// good part of reading it.
[[gnu::always_inline]] inline void readField(const DOField& field, J2CDataInputStream& in, DOBase& object) {
    kv::Value& target = field.of(object);
    const DOHeld held = field.held;
    switch (field.wire) {
        case DOWire::Value: readValue(in, target); return;
        case DOWire::Bool: {
            bool flag = in.readBoolean();
            if (held == DOHeld::NoneFlag) {
                if (flag) target = kv::Value();
            } else {
                put(target, flag);
            }
            return;
        }
        // The constructors of 32- and 64-bit integers and of doubles make the
        // value at once, where integer() and real() first make none.
        case DOWire::Int8: put(target, kv::Value::integer(in.readByte(), 8)); return;
        case DOWire::Int16: put(target, kv::Value::integer(in.readShort(), 16)); return;
        case DOWire::Int32: put(target, static_cast<int>(in.readInt())); return;
        case DOWire::Int64: put(target, static_cast<int64_t>(in.readLong())); return;
        case DOWire::Float64: put(target, in.readDouble()); return;
        case DOWire::Date: putDate(target, in.readLong(), held); return;
        case DOWire::FramedList:
        case DOWire::FramedListOrNone:
        case DOWire::LongFramedList:
        case DOWire::LongInlineList:
        case DOWire::TextList: readList(in, target, field); return;
    }
}

}  // namespace

kv::Value DOField::defaultValue() const {
    if (held != DOHeld::Plain) return {};
    switch (wire) {
        case DOWire::Bool: return kv::Value(false);
        case DOWire::Int8: return kv::Value::integer(0, 8);
        case DOWire::Int16: return kv::Value::integer(0, 16);
        case DOWire::Int32: return kv::Value::integer(0, 32);
        case DOWire::Int64: return kv::Value::integer(0, 64);
        case DOWire::Float64: return kv::Value::real(0, 64);
        default: return {};
    }
}

int32_t DOField::minimumWireSize() const {
    switch (wire) {
        case DOWire::Value: return 2;  // version and null flag
        case DOWire::Bool:
        case DOWire::Int8: return 1;
        case DOWire::Int16: return 2;
        case DOWire::Int32:
        case DOWire::FramedList:
        case DOWire::FramedListOrNone:
        case DOWire::TextList: return 4;
        case DOWire::Int64:
        case DOWire::Float64:
        case DOWire::Date:
        case DOWire::LongFramedList:
        case DOWire::LongInlineList: return 8;
    }
    return 0;
}

void DOField::read(J2CDataInputStream& in, DOBase& object) const { readField(*this, in, object); }

void DOClass::readFields(J2CDataInputStream& in, DOBase& object) const {
    for (const DOField* f : allFields_) readField(*f, in, object);
}

DOClass::DOClass(std::string name, int16_t serialVersionId, const DOClass* superclass, Factory factory,
                 std::initializer_list<DOField> fields)
    : name_(std::move(name)),
      serialVersionId_(serialVersionId),
      superclass_(superclass),
      factory_(factory),
      ownFields_(fields) {
    if (superclass_) {
        allFields_ = superclass_->allFields_;
        minimumWireSize_ = superclass_->minimumWireSize_;
    }
    for (const DOField& f : ownFields_) {
        allFields_.push_back(&f);
        minimumWireSize_ += f.minimumWireSize();
    }
}

const DOField* DOClass::fieldNamed(std::string_view name) const {
    // Own fields first, so a subclass field hides a superclass field of the same name.
    for (const DOClass* c = this; c; c = c->superclass_) {
        for (const DOField& f : c->ownFields_) {
            if (f.isExposed() && f.name == name) return &f;
        }
    }
    return nullptr;
}

bool DOClass::isSubclassOf(const DOClass& other) const {
    for (const DOClass* c = this; c; c = c->superclass_) {
        if (c == &other) return true;
    }
    return false;
}

const DOClass* DOClass::named(std::string_view name) {
    for (const DOClass* c : registered()) {
        if (c->name() == name) return c;
    }
    return nullptr;
}
