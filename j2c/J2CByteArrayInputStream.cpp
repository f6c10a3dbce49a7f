/*
 * Reads bytes of a fixed array by moving pos toward count, one byte or one run at a time; both
 * constructors check the array first, so the reads only test pos against count.
 */
#include "j2c/J2CByteArrayInputStream.h"

#include <cstring>

#include "j2c/J2CRuntimeErrors.h"

J2CByteArrayInputStream::J2CByteArrayInputStream(std::shared_ptr<const std::vector<uint8_t>> buf)
    : owner_(std::move(buf)) {
    if (!owner_) throw J2CNullPointerException("no byte array");
    // count is an int32_t, so a longer array could not be counted and is refused rather than cut
    // short.
    if (owner_->size() > static_cast<size_t>(INT32_MAX)) {
        throw J2CIndexOutOfBoundsException("byte array too long");
    }
    this->buf = owner_->data();
    count = static_cast<int32_t>(owner_->size());
}

J2CByteArrayInputStream::J2CByteArrayInputStream(const uint8_t* data, int32_t length) : buf(data), count(length) {
    if (data == nullptr && length > 0) throw J2CNullPointerException("no byte array");
    if (length < 0) throw J2CIndexOutOfBoundsException("negative length");
}

int32_t J2CByteArrayInputStream::read() { return pos < count ? buf[pos++] : -1; }

int32_t J2CByteArrayInputStream::readWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) {
    if (b == nullptr) throw J2CNullPointerException("no byte array");
    if (off < 0 || len < 0 || static_cast<int64_t>(off) + len > static_cast<int64_t>(b->size())) {
        throw J2CIndexOutOfBoundsException("range outside the array");
    }
    // The range is checked before the end, so a bad range raises even on a finished stream; len 0
    // before the end answers 0, not -1.
    if (pos >= count) return -1;
    // Copies the smaller of len and what is left: with 10 bytes left and len 16, n is 10.
    int32_t n = len < count - pos ? len : count - pos;
    if (n > 0) std::memcpy(b->data() + off, buf + pos, static_cast<size_t>(n));
    pos += n;
    return n;
}
