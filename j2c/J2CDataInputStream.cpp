#include "j2c/J2CDataInputStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "j2c/INExternalizable.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"
#include "platform/foundation/Text.h"

namespace {

constexpr int32_t kInitialScratch = 80;

// A shared pointer that does not own: the caller keeps the stream alive.
std::shared_ptr<J2CInputStream> borrow(J2CInputStream& in) {
    return std::shared_ptr<J2CInputStream>(std::shared_ptr<void>(), &in);
}

J2CByteArrayInputStream* directOf(J2CInputStream* in) {
    // Only the plain byte-array stream is read in place; a subclass may
    // change what read does.
    if (in != nullptr && typeid(*in) == typeid(J2CByteArrayInputStream)) {
        return static_cast<J2CByteArrayInputStream*>(in);
    }
    return nullptr;
}

// How many bytes from the start of a text of n bytes are plain characters and
// standard two-byte characters (Persian letters among them), many bytes at a
// time; it stops short of anything else, which the careful reading checks.
// A run ends on a character's end. readable bytes (n or more) may be loaded:
// where that reaches past the text, its last few bytes are checked in one
// block of sixteen with the bytes after it left out, instead of one by one.
int32_t standardRun(const uint8_t* bytes, int32_t n, int32_t readable) {
    constexpr uint64_t kHigh = 0x8080808080808080u;
    int32_t p = 0;
#if defined(__SSE2__)
    // The same tests as below on sixteen bytes at a time; each mask has a bit
    // per byte, byte i at bit i, and `text` marks the bytes of the text.
    while (p < n && readable - p >= 16) {
        const int32_t valid = std::min(16, n - p);
        const unsigned text = valid == 16 ? 0xFFFFu : (1u << valid) - 1;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v)) & text;
        if (high == 0) {
            p += valid;
            continue;
        }
        const unsigned bit6 = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 1)));
        const unsigned bit5 = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 2)));
        const unsigned lead = high & bit6;
        const unsigned tail = high & ~bit6;
        const unsigned lowZero = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(0x1E)), _mm_setzero_si128())));
        if ((lead & bit5) != 0 || (lead & lowZero) != 0) return p;
        if (tail != ((lead << 1) & text)) return p;
        if (((lead >> (valid - 1)) & 1) == 0) {
            p += valid;
        } else if (valid == 16) {
            p += 15;  // the lead's tail opens the next block
        } else {
            return p + valid - 1;  // the text ends in the middle of a character
        }
    }
#endif
    while (p + 8 <= n) {
        uint64_t w;
        std::memcpy(&w, bytes + p, 8);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        // Byte i of the text is byte i of w, counted from the low end; each
        // mask below marks a byte by its top bit.
        const uint64_t high = w & kHigh;
        if (high == 0) {
            p += 8;
            continue;
        }
        const uint64_t bit6 = (w << 1) & kHigh;
        const uint64_t bit5 = (w << 2) & kHigh;
        const uint64_t lead = high & bit6;   // 11xxxxxx
        const uint64_t tail = high & ~bit6;  // 10xxxxxx
        // 110000xx leads an overlong form: C0 80 (U+0000) among them.
        const uint64_t lowBits = w & 0x1E1E1E1E1E1E1E1Eu;
        const uint64_t lowZero =
            ~(((lowBits & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | lowBits | 0x7F7F7F7F7F7F7F7Fu);
        if ((lead & bit5) != 0 || (lead & lowZero) != 0) break;  // a longer character, or an overlong one
        // Every lead but one in the last byte is followed by a tail, and every
        // tail follows a lead.
        if (tail != (lead << 8)) break;
        p += (lead >> 63) != 0 ? 7 : 8;
    }
    return p;
}

}  // namespace

J2CDataInputStream::J2CDataInputStream(std::shared_ptr<J2CInputStream> in)
    : J2CFilterInputStream(std::move(in)), direct_(directOf(this->in.get())) {
    if (direct_) directEnd_ = direct_->buf + direct_->count;
}

J2CDataInputStream::J2CDataInputStream(J2CInputStream& in) : J2CFilterInputStream(borrow(in)), direct_(directOf(&in)) {
    if (direct_) directEnd_ = direct_->buf + direct_->count;
}

void J2CDataInputStream::failAtEnd(int64_t at) const { fail<J2CEOFException>(at); }

int32_t J2CDataInputStream::nextByte() {
    if (direct_) return direct_->pos < direct_->count ? direct_->buf[direct_->pos++] : -1;
    return in->read();
}

int32_t J2CDataInputStream::readWithByteArray(std::vector<uint8_t>* b) {
    if (b == nullptr) fail<J2CNullPointerException>(offset(), "no byte array");
    if (b->size() > static_cast<size_t>(INT32_MAX)) fail<J2CIndexOutOfBoundsException>(offset(), "array too long");
    return in->readWithByteArray(b, 0, static_cast<int32_t>(b->size()));
}

void J2CDataInputStream::readFullyWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) {
    if (len < 0) fail<J2CIndexOutOfBoundsException>(offset(), "negative length");
    const int64_t at = offset();
    int32_t n = 0;
    while (n < len) {
        int32_t count = in->readWithByteArray(b, off + n, len - n);
        if (count < 0) failAtEnd(at);
        n += count;
    }
}

bool J2CDataInputStream::readBooleanFromStream() {
    int32_t ch = nextByte();
    if (ch < 0) failAtEnd(offset());
    return ch != 0;
}

int8_t J2CDataInputStream::readByteFromStream() {
    int32_t ch = nextByte();
    if (ch < 0) failAtEnd(offset());
    return static_cast<int8_t>(ch);
}

int32_t J2CDataInputStream::readUnsignedShortFromStream() {
    // Both bytes are read before the end test.
    const int64_t at = offset();
    int32_t ch1 = nextByte();
    int32_t ch2 = nextByte();
    if ((ch1 | ch2) < 0) failAtEnd(at);
    return (ch1 << 8) | ch2;
}

char16_t J2CDataInputStream::readChar() { return static_cast<char16_t>(readUnsignedShort()); }

int32_t J2CDataInputStream::readInt() {
    if (direct_ && direct_->count - direct_->pos >= 4) {
        const uint8_t* p = direct_->buf + direct_->pos;
        direct_->pos += 4;
        return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
                                    uint32_t{p[3]});
    }
    const int64_t at = offset();
    int32_t ch1 = nextByte();
    int32_t ch2 = nextByte();
    int32_t ch3 = nextByte();
    int32_t ch4 = nextByte();
    if ((ch1 | ch2 | ch3 | ch4) < 0) failAtEnd(at);
    return static_cast<int32_t>((static_cast<uint32_t>(ch1) << 24) | (static_cast<uint32_t>(ch2) << 16) |
                                (static_cast<uint32_t>(ch3) << 8) | static_cast<uint32_t>(ch4));
}

int64_t J2CDataInputStream::readLongFromStream() {
    if (readBuffer.size() < 8) readBuffer.assign(8, 0);
    readFullyWithByteArray(&readBuffer, 0, 8);
    const uint8_t* p = readBuffer.data();
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return static_cast<int64_t>(v);
}

float J2CDataInputStream::readFloat() { return std::bit_cast<float>(readInt()); }

std::string J2CDataInputStream::readUTF() {
    int32_t n = readUnsignedShort();
    if (direct_ && direct_->count - direct_->pos >= n) {
        const uint8_t* p = direct_->buf + direct_->pos;
        direct_->pos += n;
        return decodeUTF(p, n, static_cast<int32_t>(directEnd_ - p));
    }
    if (static_cast<int32_t>(bytearr.size()) < n) {
        bytearr.assign(static_cast<size_t>(n) * 2, 0);
    } else if (bytearr.empty()) {
        bytearr.assign(kInitialScratch, 0);
    }
    readFullyWithByteArray(&bytearr, 0, n);
    return decodeUTF(bytearr.data(), n, static_cast<int32_t>(bytearr.size()));
}

std::string J2CDataInputStream::readUTFWithJ2CDataInput(J2CDataInput& in) {
    if (auto* stream = dynamic_cast<J2CDataInputStream*>(&in)) return stream->readUTF();
    int32_t n = in.readUnsignedShort();
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    in.readFullyWithByteArray(&bytes, 0, n);
    J2CByteArrayInputStream none(nullptr, 0);
    J2CDataInputStream decoder(none);
    decoder.setOffsetBase(-1);  // it does not know where in's bytes stand
    return decoder.decodeUTF(bytes.data(), n, n);
}

void J2CDataInputStream::failMalformed(int32_t n, int32_t at, std::string reason) const {
    // The n bytes of the text have been read, so they end at offset().
    const int64_t end = offset();
    fail<J2CUTFDataFormatException>(end < 0 ? -1 : end - n + at, std::move(reason));
}

std::string J2CDataInputStream::decodeUTF(const uint8_t* bytes, int32_t n, int32_t readable) {
    // One pass checks the text in the order the decoding reads it. Most
    // texts are already standard UTF-8 (no U+0000 as C0 80, no overlong form,
    // no surrogate) and are taken as they stand.
    bool standard = true;
    int32_t p = 0;
    while (p < n) {
        p += standardRun(bytes + p, n - p, readable - p);
        // What stopped the run is read one character at a time, up to the
        // end of its eight bytes.
        const int32_t careful = std::min(n, p + 8);
        while (p < careful) {
            uint8_t c = bytes[p];
            if (c < 0x80) {
                ++p;
                continue;
            }
            switch (c >> 4) {
                case 0xC:
                case 0xD: {
                    if (p + 2 > n) failMalformed(n, p, "malformed input: partial character at end");
                    uint8_t c2 = bytes[p + 1];
                    if ((c2 & 0xC0) != 0x80) {
                        failMalformed(n, p, "malformed input around byte " + std::to_string(p + 2));
                    }
                    if (c < 0xC2) standard = false;  // overlong, C0 80 included
                    p += 2;
                    break;
                }
                case 0xE: {
                    if (p + 3 > n) failMalformed(n, p, "malformed input: partial character at end");
                    uint8_t c2 = bytes[p + 1];
                    uint8_t c3 = bytes[p + 2];
                    if ((c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80) {
                        failMalformed(n, p, "malformed input around byte " + std::to_string(p + 2));
                    }
                    unsigned unit = ((c & 0x0Fu) << 12) | ((c2 & 0x3Fu) << 6) | (c3 & 0x3Fu);
                    if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) standard = false;
                    p += 3;
                    break;
                }
                default: failMalformed(n, p, "malformed input around byte " + std::to_string(p));
            }
        }
    }
    if (standard) return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));

    // Decode to UTF-16 units, then to our text form (pairs of surrogates
    // become one character).
    chararr.clear();
    chararr.reserve(std::max<size_t>(static_cast<size_t>(n), kInitialScratch));
    p = 0;
    while (p < n) {
        uint8_t c = bytes[p];
        if (c < 0x80) {
            chararr.push_back(c);
            p += 1;
        } else if ((c >> 4) == 0xE) {
            chararr.push_back(
                static_cast<char16_t>(((c & 0x0F) << 12) | ((bytes[p + 1] & 0x3F) << 6) | (bytes[p + 2] & 0x3F)));
            p += 3;
        } else {
            chararr.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (bytes[p + 1] & 0x3F)));
            p += 2;
        }
    }
    return kv::text::toUtf8(chararr);
}

void J2CDataInputStream::readFrameInto(INExternalizable& element) {
    const int32_t length = readShort();
    const int64_t body = offset();
    if (length < 0) {
        fail<J2CIndexOutOfBoundsException>(body < 0 ? -1 : body - 2,
                                           "negative element frame length " + std::to_string(length));
    }
    if (direct_ && direct_->count - direct_->pos >= length) {
        // This stream is the body's reader, held to the body and one frame
        // deeper until the element is read, then placed after the body.
        struct Confined {
            J2CDataInputStream& in;
            const int32_t count;
            const int32_t end;
            ~Confined() {
                in.direct_->count = count;
                in.direct_->pos = end;
                --in.frameDepth_;
            }
        } confined{*this, direct_->count, direct_->pos + length};
        direct_->count = confined.end;
        ++frameDepth_;
        element.readWithJ2CDataInputStream(*this);
        return;
    }
    std::vector<uint8_t> copy(static_cast<size_t>(length), 0);
    readWithByteArray(&copy);
    J2CByteArrayInputStream bytes(copy.data(), length);
    J2CDataInputStream frame(bytes);
    frame.setOffsetBase(body);
    frame.setNestingDepth(nestingDepth_);
    frame.setFrameDepth(frameDepth_ + 1);
    element.readWithJ2CDataInputStream(frame);
}
