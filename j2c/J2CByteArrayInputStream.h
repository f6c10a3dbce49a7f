#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "j2c/J2CInputStream.h"

class J2CDataInputStream;

// A stream over a byte array that it shares and never copies.
class J2CByteArrayInputStream : public J2CInputStream {
public:
    // A stream over the whole array (pos 0, count = its length). A missing
    // array is a J2CNullPointerException.
    explicit J2CByteArrayInputStream(std::shared_ptr<const std::vector<uint8_t>> buf);

    // A stream over length bytes at data that the caller keeps alive for as
    // long as the stream is read.
    J2CByteArrayInputStream(const uint8_t* data, int32_t length);

    int32_t read() override;
    int32_t readWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) override;
    int64_t available() const override { return pos < count ? count - pos : 0; }
    int64_t position() const override { return pos; }

private:
    friend class J2CDataInputStream;

    std::shared_ptr<const std::vector<uint8_t>> owner_;
    const uint8_t* buf = nullptr;
    int32_t pos = 0;
    int32_t mark_ = 0;
    int32_t count = 0;
};
