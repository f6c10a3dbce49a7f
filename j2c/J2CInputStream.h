#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/Object.h"

// An abstract byte input stream: read one byte, or read a run of bytes.
class J2CInputStream : public kv::Object {
public:
    // The next byte as 0 to 255, or -1 at the end.
    virtual int32_t read() = 0;

    // Copies up to len bytes into b from off. A missing b is a
    // J2CNullPointerException; off < 0, len < 0 or off + len past b's end a
    // J2CIndexOutOfBoundsException. Answers the number of bytes copied, or -1
    // at the end of the stream.
    virtual int32_t readWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) = 0;

    // How many bytes are left, or -1 when the stream cannot tell. The decoder
    // uses it to refuse counts that the answer cannot hold.
    virtual int64_t available() const = 0;

    // How many bytes have been read, or -1 when the stream cannot tell. The
    // decoder's errors name the byte they happened at from it.
    virtual int64_t position() const { return -1; }
};
