#pragma once

// Hand-written answer bytes for the data-object tests: each call appends one
// item exactly as the wire has it, so a test reads as the byte layout it checks.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "j2c/DOBase.h"
#include "j2c/INSerializer.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

class WireBytes {
public:
    WireBytes& raw(const char* hexText) {
        for (uint8_t b : hex(hexText)) bytes_.push_back(b);
        return *this;
    }
    WireBytes& u8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    WireBytes& i16(int16_t v) { return big(static_cast<uint16_t>(v), 2); }
    WireBytes& i32(int32_t v) { return big(static_cast<uint32_t>(v), 4); }
    WireBytes& i64(int64_t v) { return big(static_cast<uint64_t>(v), 8); }
    WireBytes& f64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, sizeof u);
        return big(u, 8);
    }
    // A `value` field holding an ASCII or UTF-8 text without NUL or
    // supplementary characters (whose modified UTF-8 is the same bytes).
    WireBytes& text(const std::string& s) {
        raw("01 00 09");
        i16(static_cast<int16_t>(s.size()));
        for (char c : s) bytes_.push_back(static_cast<uint8_t>(c));
        return *this;
    }
    // A `value` field whose text is malformed modified UTF-8 (a lone
    // continuation byte).
    WireBytes& badText() { return raw("01 00 09 00 01 80"); }
    // A `value` field that is none.
    WireBytes& none() { return raw("01 01"); }
    // Another item's bytes, in place.
    WireBytes& append(const WireBytes& other) {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
        return *this;
    }
    // One element frame around the given body.
    WireBytes& frame(const WireBytes& body) {
        i16(static_cast<int16_t>(body.bytes_.size()));
        bytes_.insert(bytes_.end(), body.bytes_.begin(), body.bytes_.end());
        return *this;
    }
    // The five answer fields: success flag, fail, confirm, no error code, no date.
    WireBytes& general(bool success = true) {
        u8(success ? 1 : 0);
        return raw("00 00 01 01 00 00 00 00 00 00 00 00");
    }
    // The leading byte and the tagged header of a top-level answer.
    static WireBytes answer(int16_t serialVersionId) {
        WireBytes b;
        b.raw("00 01 00 00");
        b.i16(serialVersionId);
        return b;
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    WireBytes& big(uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

// Decodes a whole answer and answers it as T; none when it is of another class.
template <class T>
std::shared_ptr<T> decodeAs(const WireBytes& answer) {
    return DOBase::cast<T>(INSerializer::decodeAnswer(answer.bytes()));
}

}  // namespace kvtest
