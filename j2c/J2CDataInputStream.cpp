#include "j2c/J2CDataInputStream.h"

#include <bit>
#include <cstring>
#include <typeinfo>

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

}  // namespace

J2CDataInputStream::J2CDataInputStream(std::shared_ptr<J2CInputStream> in)
    : J2CFilterInputStream(std::move(in)), direct_(directOf(this->in.get())) {}

J2CDataInputStream::J2CDataInputStream(J2CInputStream& in) : J2CFilterInputStream(borrow(in)), direct_(directOf(&in)) {}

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

bool J2CDataInputStream::readBoolean() {
    int32_t ch = nextByte();
    if (ch < 0) failAtEnd(offset());
    return ch != 0;
}

int8_t J2CDataInputStream::readByte() {
    int32_t ch = nextByte();
    if (ch < 0) failAtEnd(offset());
    return static_cast<int8_t>(ch);
}

int16_t J2CDataInputStream::readShort() { return static_cast<int16_t>(readUnsignedShort()); }

int32_t J2CDataInputStream::readUnsignedShort() {
    if (direct_ && direct_->count - direct_->pos >= 2) {
        const uint8_t* p = direct_->buf + direct_->pos;
        direct_->pos += 2;
        return (p[0] << 8) | p[1];
    }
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

int64_t J2CDataInputStream::readLong() {
    const uint8_t* p;
    if (direct_ && direct_->count - direct_->pos >= 8) {
        p = direct_->buf + direct_->pos;
        direct_->pos += 8;
    } else {
        if (readBuffer.size() < 8) readBuffer.assign(8, 0);
        readFullyWithByteArray(&readBuffer, 0, 8);
        p = readBuffer.data();
    }
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

float J2CDataInputStream::readFloat() { return std::bit_cast<float>(readInt()); }

double J2CDataInputStream::readDouble() { return std::bit_cast<double>(readLong()); }

std::string J2CDataInputStream::readUTF() {
    int32_t n = readUnsignedShort();
    if (direct_ && direct_->count - direct_->pos >= n) {
        const uint8_t* p = direct_->buf + direct_->pos;
        direct_->pos += n;
        return decodeUTF(p, n);
    }
    if (static_cast<int32_t>(bytearr.size()) < n) {
        bytearr.assign(static_cast<size_t>(n) * 2, 0);
    } else if (bytearr.empty()) {
        bytearr.assign(kInitialScratch, 0);
    }
    readFullyWithByteArray(&bytearr, 0, n);
    return decodeUTF(bytearr.data(), n);
}

std::string J2CDataInputStream::readUTFWithJ2CDataInput(J2CDataInput& in) {
    if (auto* stream = dynamic_cast<J2CDataInputStream*>(&in)) return stream->readUTF();
    int32_t n = in.readUnsignedShort();
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    in.readFullyWithByteArray(&bytes, 0, n);
    J2CByteArrayInputStream none(nullptr, 0);
    J2CDataInputStream decoder(none);
    decoder.setOffsetBase(-1);  // it does not know where in's bytes stand
    return decoder.decodeUTF(bytes.data(), n);
}

void J2CDataInputStream::failMalformed(int32_t n, int32_t at, std::string reason) const {
    // The n bytes of the text have been read, so they end at offset().
    const int64_t end = offset();
    fail<J2CUTFDataFormatException>(end < 0 ? -1 : end - n + at, std::move(reason));
}

std::string J2CDataInputStream::decodeUTF(const uint8_t* bytes, int32_t n) {
    // One pass checks the text in the order the decoding reads it. Most
    // texts are already standard UTF-8 (no U+0000 as C0 80, no overlong form,
    // no surrogate) and are taken as they stand.
    bool standard = true;
    int32_t p = 0;
    while (p < n) {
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

J2CDataInputStream::FrameBody J2CDataInputStream::readFrame() {
    const int32_t length = readShort();
    FrameBody body;
    body.offset = offset();
    if (length < 0) {
        fail<J2CIndexOutOfBoundsException>(body.offset < 0 ? -1 : body.offset - 2,
                                           "negative element frame length " + std::to_string(length));
    }
    body.length = length;
    if (direct_ && direct_->count - direct_->pos >= length) {
        body.data = direct_->buf + direct_->pos;
        direct_->pos += length;
        return body;
    }
    body.copy.assign(static_cast<size_t>(length), 0);
    readWithByteArray(&body.copy);
    body.data = body.copy.data();
    return body;
}
