#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Exception.h"

// The base of every error of the reader and the decoder. An error raised while
// an answer is read names the byte where it happened: its offset from the
// start of the answer (the leading byte is 0), counted through element frames.
// Errors raised outside a read (making a stream, for example) have none.
class J2CException : public kv::Exception {
public:
    // The answer's byte at which the error happened, or -1 when unknown.
    int64_t byteOffset() const noexcept { return byteOffset_; }
    void setByteOffset(int64_t offset) noexcept { byteOffset_ = offset; }

protected:
    J2CException(std::string name, std::string reason) : kv::Exception(std::move(name), std::move(reason)) {}

private:
    int64_t byteOffset_ = -1;
};
