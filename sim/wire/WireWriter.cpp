/*
 * Encodes values and data objects into the byte stream the client's decoder reads, appending
 * everything to out_. answer begins a whole answer. writeObject writes the tagged header and the
 * class header, then writeFields walks the class's field table and dispatches on each field's wire
 * kind. It recurses into writeValue, writeElementFrame or writeFields for nested objects. Each
 * failure goes through fail, which raises kv::Exception "WireWriteFailure" and leaves out_ holding
 * whatever was already appended.
 */
#include "sim/wire/WireWriter.h"

#include <bit>
#include <cmath>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Text.h"

namespace sim {

namespace {

// Never returns, so callers write nothing after a failed check.
[[noreturn]] void fail(const std::string& reason) { throw kv::Exception("WireWriteFailure", reason); }

// Every list element must be a data object; any other value fails, naming the field and the value.
const DOBase& elementOf(const kv::Value& v, const DOField& field) {
    auto e = v.objectAs<DOBase>();
    if (!e) fail("list \"" + std::string(field.name) + "\" holds " + v.toString());
    return *e;
}

}  // namespace

// Big-endian, high byte first: −2 is written FF FE.
void WireWriter::writeShort(int16_t v) {
    auto u = static_cast<uint16_t>(v);
    out_.push_back(static_cast<uint8_t>(u >> 8));
    out_.push_back(static_cast<uint8_t>(u));
}

// 0x01020304 goes out as 01 02 03 04.
void WireWriter::writeInt(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(u >> shift));
}

void WireWriter::writeLong(int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(u >> shift));
}

// The float's raw IEEE bits go out as an int, so 1.0f is written 3F 80 00 00.
void WireWriter::writeFloat(float v) { writeInt(std::bit_cast<int32_t>(v)); }

void WireWriter::writeDouble(double v) { writeLong(std::bit_cast<int64_t>(v)); }

// Going through UTF-16 first splits characters above U+FFFF into surrogates, each encoded on its
// own in three bytes. U+0000 fails the first test and takes the two-byte branch, giving C0 80. "é"
// (U+00E9) becomes C3 A9.
void WireWriter::writeUTF(std::string_view text) {
    std::u16string units = kv::text::toUtf16(text);
    std::vector<uint8_t> encoded;
    encoded.reserve(units.size());
    for (char16_t c : units) {
        if (c >= 0x0001 && c <= 0x007F) {
            encoded.push_back(static_cast<uint8_t>(c));
        } else if (c <= 0x07FF) {
            encoded.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
            encoded.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            encoded.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
            encoded.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            encoded.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }
    // Checked after encoding, since a unit can take up to three bytes. A length up to 65535 cast
    // to int16 still yields its two unsigned bytes: 40000 is written 9C 40.
    if (encoded.size() > 65535) fail("text of " + std::to_string(encoded.size()) + " bytes");
    writeShort(static_cast<int16_t>(encoded.size()));
    writeBytes(encoded);
}

// A tagged value is a version byte, a none flag, then a tag and its payload. None stops after the
// flag. Objects go to writeObject, which writes its own version and flag.
void WireWriter::writeValue(const kv::Value& value, int mode, int8_t version) {
    if (value.isNone()) {
        writeByte(version);
        writeBoolean(true);
        return;
    }
    if (value.isObject()) {
        auto object = value.objectAs<DOBase>();
        if (!object) fail("object " + value.toString() + " is no data object");
        writeObject(*object, mode, version);
        return;
    }
    writeByte(version);
    writeBoolean(false);
    switch (value.kind()) {
        case kv::Value::Kind::Integer:
            // The tag follows the bit width: 8 gives 3, 16 gives 4, 32 gives 5, and any other
            // width gives 6 with all 64 bits. The casts keep only the low bits of the width.
            switch (value.bits()) {
                case 8:
                    writeByte(3);
                    writeByte(static_cast<int8_t>(value.asInteger()));
                    return;
                case 16:
                    writeByte(4);
                    writeShort(static_cast<int16_t>(value.asInteger()));
                    return;
                case 32:
                    writeByte(5);
                    writeInt(static_cast<int32_t>(value.asInteger()));
                    return;
                default:
                    writeByte(6);
                    writeLong(value.asInteger());
                    return;
            }
        case kv::Value::Kind::Real:
            // Only 32-bit reals go out as floats (tag 7); every other width goes out as a double
            // (tag 8).
            if (value.bits() == 32) {
                writeByte(7);
                writeFloat(static_cast<float>(value.asReal()));
            } else {
                writeByte(8);
                writeDouble(value.asReal());
            }
            return;
        case kv::Value::Kind::Text:
            writeByte(9);
            writeUTF(*value.text());
            return;
        case kv::Value::Kind::Char:
            writeByte(11);
            writeChar(value.asChar());
            return;
        case kv::Value::Kind::Bool:
            writeByte(12);
            writeBoolean(value.asBool());
            return;
        case kv::Value::Kind::Date:
            writeByte(13);
            writeLong(millisecondsOf(value.asDate()));
            return;
        // Value kinds without a tag cannot be carried and fail.
        default: fail("no tag for " + value.toString());
    }
}

// An object is the version, a false none flag and tag 0, then the class header by mode: nothing,
// the class name in modified UTF-8, or the 16-bit serial-version id.
void WireWriter::writeObject(const DOBase& object, int mode, int8_t version) {
    writeByte(version);
    writeBoolean(false);
    writeByte(0);
    const DOClass& c = object.doClass();
    switch (mode) {
        case kNoHeader: break;
        case kClassName: writeUTF(c.name()); break;
        case kSerialVersionId: writeShort(c.serialVersionId()); break;
        default: fail("header mode " + std::to_string(mode));
    }
    writeFields(object);
}

// The fields are written into a separate writer first, so their length is known before the prefix.
// The limit keeps that length positive as an int16: 300 bytes are written 01 2C and then the
// bytes.
void WireWriter::writeElementFrame(const DOBase& element) {
    WireWriter body;
    body.writeFields(element);
    if (body.out_.size() > 32767) fail("element frame of " + std::to_string(body.out_.size()) + " bytes");
    writeShort(static_cast<int16_t>(body.out_.size()));
    writeBytes(body.out_);
}

void WireWriter::writeFields(const DOBase& object) {
    for (const DOField* f : object.doClass().allFields()) {
        const kv::Value& v = f->of(object);
        const kv::Array& list = v.array();
        switch (f->wire) {
            // Value fields are full tagged values whose objects name their class.
            case DOWire::Value: writeValue(v, kClassName); break;
            case DOWire::Bool:
                // A none flag says whether the field it names is none.
                writeBoolean(f->held == DOHeld::NoneFlag ? v.isNone() : v.asBool());
                break;
            case DOWire::Int8: writeByte(static_cast<int8_t>(v.asInteger())); break;
            case DOWire::Int16: writeShort(static_cast<int16_t>(v.asInteger())); break;
            case DOWire::Int32: writeInt(static_cast<int32_t>(v.asInteger())); break;
            case DOWire::Int64: writeLong(v.asInteger()); break;
            case DOWire::Float64: writeDouble(v.asReal()); break;
            // A field holding no date is written as 0.
            case DOWire::Date: writeLong(v.isDate() ? millisecondsOf(v.asDate()) : 0); break;
            // Both kinds write the same: a 32-bit count, then one length-prefixed frame per
            // element.
            case DOWire::FramedList:
            case DOWire::FramedListOrNone:
                writeInt(static_cast<int32_t>(list.size()));
                for (const kv::Value& e : list) writeElementFrame(elementOf(e, *f));
                break;
            // Like a framed list, but the count is 64-bit.
            case DOWire::LongFramedList:
                writeLong(static_cast<int64_t>(list.size()));
                for (const kv::Value& e : list) writeElementFrame(elementOf(e, *f));
                break;
            // A 64-bit count, then each element's fields back to back with no frame length, so the
            // decoder must know each element's layout.
            case DOWire::LongInlineList:
                writeLong(static_cast<int64_t>(list.size()));
                for (const kv::Value& e : list) writeFields(elementOf(e, *f));
                break;
            // A 32-bit count, then each element as a full tagged value.
            case DOWire::TextList:
                writeInt(static_cast<int32_t>(list.size()));
                for (const kv::Value& e : list) writeValue(e, kClassName);
                break;
        }
    }
}

// The bytes are the leading byte, version 01, none flag 00, tag 00, the two-byte serial-version
// id, then the fields.
std::vector<uint8_t> WireWriter::answer(const DOBase& object, uint8_t leadingByte) {
    WireWriter w;
    w.writeByte(static_cast<int8_t>(leadingByte));
    w.writeObject(object, kSerialVersionId);
    return w.take();
}

// The whole seconds and the fraction are converted apart, so only the fraction is rounded, to the
// nearest millisecond. 1.5 s gives 1000 + 500 = 1500, and −1.25 s gives −1000 − 250 = −1250.
int64_t WireWriter::millisecondsOf(kv::Date date) {
    double seconds = date.timeIntervalSince1970();
    double whole = std::trunc(seconds);
    return static_cast<int64_t>(whole) * 1000 + std::llround((seconds - whole) * 1000.0);
}

}  // namespace sim
