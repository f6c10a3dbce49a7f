/*
 * Decodes tagged values: a version byte, a null flag and a type tag, then a primitive or a class
 * header followed by the object's own fields. Objects are made by name through a process-wide
 * instantiator slot and then read themselves; depth counters kept on the stream cap nesting, and
 * failures go through the stream's fail with the offset of the bad value.
 */
#include "j2c/INSerializer.h"

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/INInstantiator.h"
#include "j2c/IOSerializer.h"
#include "j2c/J2CByteArrayInputStream.h"
#include "j2c/J2CDataInputStream.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"
#include "platform/foundation/Log.h"

namespace {

// One slot for the whole process, written by both setters and by decodeAnswer; when it is empty
// readObject falls back to a temporary IOSerializer.
std::shared_ptr<INInstantiator>& instantiatorSlot() {
    static std::shared_ptr<INInstantiator> instantiator;
    return instantiator;
}

// Builds the failure message: a name found in the serial-version registry is reported as not
// available, any other as unknown, and an empty name gets its own wording.
std::string noClassReason(const std::string& name) {
    if (name.empty()) return "no data-object class named \"\"";
    // A class of the registry that is not built yet is named as such.
    for (const auto& [id, known] : DOSerialVersionIds::serialVersionIds()) {
        if (known == name) return "data-object class " + name + " is not available";
    }
    return "no data-object class named \"" + name + "\"";
}

// Keeps the nesting depth of tagged objects on the stream while one is read.
// A value too deep is named by its first byte, at.
class NestingGuard {
public:
    // The check comes before the increment, and a constructor that fails never reaches the
    // destructor, so a rejected value leaves the depth unchanged.
    NestingGuard(J2CDataInputStream& in, int64_t at) : in_(in) {
        if (in.nestingDepth() >= INSerializer::kMaximumNesting) {
            in.fail<J2CDecodeException>(
                at, "tagged values nested deeper than " + std::to_string(INSerializer::kMaximumNesting) + " levels");
        }
        in.setNestingDepth(in.nestingDepth() + 1);
    }
    // Runs on every exit, including when the object's read throws, so the depth goes back to its
    // earlier value.
    ~NestingGuard() { in_.setNestingDepth(in_.nestingDepth() - 1); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    J2CDataInputStream& in_;
};

kv::Value readObject(J2CDataInputStream& in, int mode, const DOSerialVersionIdTable* table,
                     const std::string* className) {
    // The class header follows the value's version, null flag and tag.
    const int64_t header = in.offset();
    // Example: a class header starting at offset 10 gives a value start of 7; a negative offset
    // becomes -1.
    const int64_t value = header < 0 ? -1 : header - 3;
    std::string name;
    std::string missing;
    switch (mode) {
        case INSerializer::HEADER_TYPE_NOTHING:
            if (className == nullptr) in.fail<J2CIllegalArgumentException>(value, "ERROR: Null ClassName");
            name = *className;
            missing = noClassReason(name);
            break;
        case INSerializer::HEADER_TYPE_SERIAL_VERSION_ID: {
            if (table == nullptr) {
                in.fail<J2CIllegalArgumentException>(value, "ERROR: Unknown SerialVersionIdToClass");
            }
            int16_t id = in.readShort();
            auto it = table->find(id);
            if (it != table->end()) {
                name = it->second;
                missing = noClassReason(name) + " (serial-version id " + std::to_string(id) + ")";
            } else {
                // An id missing from the table leaves name empty, which the test below uses to
                // skip instantiation and fail with the id in the message.
                missing = "no data-object class for serial-version id " + std::to_string(id);
            }
            break;
        }
        case INSerializer::HEADER_TYPE_CLASSNAME:
            name = in.readUTF();
            missing = noClassReason(name);
            break;
        default: in.fail<J2CRuntimeException>(value, "ERROR: Incorrect method");
    }

    std::shared_ptr<DOBase> object;
    // Instantiation is tried for any named class, and in the other two modes even for an empty
    // name; only an unknown serial-version id goes straight to the failure, which points at the
    // class header.
    if (!name.empty() || mode != INSerializer::HEADER_TYPE_SERIAL_VERSION_ID) {
        if (auto instantiator = instantiatorSlot()) {
            object = instantiator->instantiateWithNSString(name);
        } else {
            // Without an instantiator the class is looked up by name all the
            // same: only registered data-object classes can ever be made.
            object = IOSerializer().instantiateWithNSString(name);
        }
    }
    if (!object) in.fail<J2CNullPointerException>(header, missing);

    // The guard is taken only once an object exists, so the depth counts objects actually being
    // read.
    NestingGuard guard(in, value);
    object->readWithJ2CDataInputStream(in);
    return kv::Value(std::move(object));
}

}  // namespace

void INSerializer::setInstantiatorWithINInstantiator(std::shared_ptr<INInstantiator> instantiator) {
    instantiatorSlot() = std::move(instantiator);
}

void INSerializer::set_instantiatorWithINInstantiator(std::shared_ptr<INInstantiator> instantiator) {
    instantiatorSlot() = std::move(instantiator);
}

std::shared_ptr<INInstantiator> INSerializer::_instantiator() { return instantiatorSlot(); }

kv::Value INSerializer::deserializeWithJ2CDataInputStream(J2CDataInputStream& in) {
    return deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(in, HEADER_TYPE_CLASSNAME, nullptr,
                                                                              nullptr);
}

kv::Value INSerializer::deserializeWithJ2CDataInputStreamWithHashtable(J2CDataInputStream& in,
                                                                       const DOSerialVersionIdTable* table) {
    return deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(in, HEADER_TYPE_SERIAL_VERSION_ID, table,
                                                                              nullptr);
}

kv::Value INSerializer::deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(
    J2CDataInputStream& in, int mode, const DOSerialVersionIdTable* table, const std::string* className) {
    int8_t version = in.readByte();
    if (version > 1) kv::logWarning("Version Incompatability");
    // A set null flag ends the value here, before any tag byte, and yields an empty kv::Value.
    if (in.readBoolean()) return kv::Value();
    int8_t tag = in.readByte();
    // Each primitive keeps its bit width in the kv::Value, so tag 4 reads two bytes and gives a
    // 16-bit integer; tags 1, 2, 10 and any above 13 fall to the default.
    switch (tag) {
        case 0: return readObject(in, mode, table, className);
        case 3: return kv::Value::integer(in.readByte(), 8);
        case 4: return kv::Value::integer(in.readShort(), 16);
        case 5: return kv::Value::integer(in.readInt(), 32);
        case 6: return kv::Value::integer(in.readLong(), 64);
        case 7: return kv::Value::real(in.readFloat(), 32);
        case 8: return kv::Value::real(in.readDouble(), 64);
        case 9: return kv::Value(in.readUTF());
        case 11: return kv::Value::character(in.readChar());
        case 12: return kv::Value(in.readBoolean());
        case 13: return kv::Value(kv::Date::fromMilliseconds(in.readLong()));
        default: {
            // The tag was just read, so one byte back is its offset: a tag at offset 5 leaves the
            // stream at 6 and is reported at 5.
            const int64_t at = in.offset();
            in.fail<J2CIOException>(at < 0 ? -1 : at - 1, "Unknown type: " + std::to_string(tag));
        }
    }
}

void INSerializer::readElementOfArrayWithJ2CDataInputStream(J2CDataInputStream& in, DOBase& element) {
    // The depth check sits outside the try, so its failure is not absorbed by the handler below
    // and ends the whole decode.
    if (in.frameDepth() >= kMaximumFrameNesting) {
        in.fail<J2CDecodeException>(
            in.offset(), "element frames nested deeper than " + std::to_string(kMaximumFrameNesting) + " levels");
    }
    try {
        in.readFrameInto(element);
    } catch (const J2CIOException&) {
        // A stream error ends this element only: it keeps what it read.
    }
}

// Replaces whatever instantiator was set before with a new IOSerializer on every call, then
// decodes against the built-in serial-version registry.
std::shared_ptr<DOBase> INSerializer::decodeAnswer(const uint8_t* data, size_t length) {
    setInstantiatorWithINInstantiator(std::make_shared<IOSerializer>());
    return decodeAnswerWithHashtable(data, length, DOSerialVersionIds::serialVersionIds());
}

std::shared_ptr<DOBase> INSerializer::decodeAnswer(const std::vector<uint8_t>& answer) {
    return decodeAnswer(answer.data(), answer.size());
}

std::shared_ptr<DOBase> INSerializer::decodeAnswerWithHashtable(const uint8_t* data, size_t length,
                                                                const DOSerialVersionIdTable& table) {
    // The byte stream takes an int32_t length, so longer input is refused before it could be
    // truncated.
    if (length > static_cast<size_t>(INT32_MAX)) throw J2CDecodeException("answer too long");
    J2CByteArrayInputStream bytes(data, static_cast<int32_t>(length));
    J2CDataInputStream in(bytes);
    // The first byte of the answer is read and dropped; the tagged value starts at offset 1.
    in.readByte();
    kv::Value value = deserializeWithJ2CDataInputStreamWithHashtable(in, &table);
    if (value.isNone()) return nullptr;
    auto object = value.objectAs<DOBase>();
    // A tagged primitive, such as a string under tag 9, is rejected here with the offset of the
    // value's version byte; a null value returned nullptr above instead.
    if (!object) in.fail<J2CDecodeException>(1, "the answer holds " + value.toString() + ", not a data object");
    return object;
}
