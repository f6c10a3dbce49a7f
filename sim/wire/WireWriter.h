#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class DOBase;

namespace sim {

// Writes what the client's decoder reads: big-endian numbers, texts in
// modified UTF-8, tagged values with their headers, data objects by their
// field tables (the same tables the decoder reads with), element frames and
// the five list encodings. Anything the format cannot carry (a text over
// 65535 bytes, a frame over 32767 bytes, a value kind without a tag) raises
// kv::Exception "WireWriteFailure".
class WireWriter {
public:
    // Header modes, as the decoder numbers them.
    static constexpr int kNoHeader = 0;
    static constexpr int kClassName = 1;
    static constexpr int kSerialVersionId = 2;

    const std::vector<uint8_t>& bytes() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }

    void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
    void writeByte(int8_t v) { out_.push_back(static_cast<uint8_t>(v)); }
    void writeShort(int16_t v);
    void writeChar(char16_t v) { writeShort(static_cast<int16_t>(v)); }
    void writeInt(int32_t v);
    void writeLong(int64_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeBytes(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
    // Our UTF-8 text as a 16-bit byte length and modified UTF-8 (U+0000 as
    // C0 80, characters above U+FFFF as two three-byte surrogates).
    void writeUTF(std::string_view text);

    // One tagged value; objects name their class by the header mode.
    void writeValue(const kv::Value& value, int mode = kClassName, int8_t version = 1);
    // A data object as a tagged value (tag 0).
    void writeObject(const DOBase& object, int mode, int8_t version = 1);
    // The object's fields, superclass first, as its class table says.
    void writeFields(const DOBase& object);
    // One element frame: the 16-bit length, then the element's fields.
    void writeElementFrame(const DOBase& element);

    // A whole decrypted answer: the leading byte, then the object by its
    // serial-version id.
    static std::vector<uint8_t> answer(const DOBase& object, uint8_t leadingByte = 0);

    // Milliseconds since 1970 of a date, the inverse of how the client reads them.
    static int64_t millisecondsOf(kv::Date date);

private:
    std::vector<uint8_t> out_;
};

}  // namespace sim
