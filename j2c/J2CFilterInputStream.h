/*
 * Forwards every read and every count or position query unchanged to a shared inner stream, which
 * subclasses reach through in.
 */
#pragma once

#include <memory>

#include "j2c/J2CInputStream.h"

// Forwards every read to the inner stream unchanged.
class J2CFilterInputStream : public J2CInputStream {
public:
    explicit J2CFilterInputStream(std::shared_ptr<J2CInputStream> in);

    int32_t read() override { return in->read(); }
    int32_t readWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) override {
        return in->readWithByteArray(b, off, len);
    }
    int64_t available() const override { return in->available(); }
    int64_t position() const override { return in->position(); }

protected:
    // Shared, so the inner stream lives at least as long as this wrapper; never null after
    // construction.
    std::shared_ptr<J2CInputStream> in;
};
