#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The typed reader: big-endian integers, IEEE-754 numbers, booleans, 16-bit
// characters and texts in modified UTF-8. Every read that meets the end of
// the data raises J2CEOFException; bytes already consumed stay consumed.
class J2CDataInput {
public:
    virtual ~J2CDataInput() = default;

    virtual void readFullyWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) = 0;
    virtual bool readBoolean() = 0;
    virtual int8_t readByte() = 0;
    virtual int16_t readShort() = 0;
    virtual int32_t readUnsignedShort() = 0;
    virtual char16_t readChar() = 0;
    virtual int32_t readInt() = 0;
    virtual int64_t readLong() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    // UTF-8 in our text form; the UTF-16 units of the wire text are kept
    // (lone surrogates in their three-byte form).
    virtual std::string readUTF() = 0;
};
