#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "j2c/J2CByteArrayInputStream.h"
#include "j2c/J2CDataInput.h"
#include "j2c/J2CException.h"
#include "j2c/J2CFilterInputStream.h"

class INExternalizable;

// The typed reader over an inner stream. Over a J2CByteArrayInputStream it
// reads the bytes in place; otherwise every byte is one read of the inner
// stream. It allocates nothing per read except when a text does not fit the
// scratch buffers, which then grow to twice that text's length.
class J2CDataInputStream final : public J2CFilterInputStream, public J2CDataInput {
public:
    explicit J2CDataInputStream(std::shared_ptr<J2CInputStream> in);
    // Over a stream that the caller keeps alive for as long as this is read.
    explicit J2CDataInputStream(J2CInputStream& in);

    using J2CFilterInputStream::read;
    using J2CFilterInputStream::readWithByteArray;
    // ONE bulk read into b from index 0 for b's whole length: answers the
    // bytes copied, or -1 at the end; the rest of b is left as it was.
    int32_t readWithByteArray(std::vector<uint8_t>* b);

    void readFullyWithByteArray(std::vector<uint8_t>* b, int32_t off, int32_t len) override;
    // The reads of fixed size are taken in place here when the bytes are
    // there (the decoder makes several per element); the rest is out of line.
    bool readBoolean() override {
        if (direct_ && direct_->pos < direct_->count) return direct_->buf[direct_->pos++] != 0;
        return readBooleanFromStream();
    }
    int8_t readByte() override {
        if (direct_ && direct_->pos < direct_->count) return static_cast<int8_t>(direct_->buf[direct_->pos++]);
        return readByteFromStream();
    }
    int16_t readShort() override { return static_cast<int16_t>(readUnsignedShort()); }
    int32_t readUnsignedShort() override {
        if (direct_ && direct_->count - direct_->pos >= 2) {
            const uint8_t* p = direct_->buf + direct_->pos;
            direct_->pos += 2;
            return (p[0] << 8) | p[1];
        }
        return readUnsignedShortFromStream();
    }
    char16_t readChar() override;
    int32_t readInt() override;
    int64_t readLong() override {
        if (direct_ && direct_->count - direct_->pos >= 8) {
            const uint8_t* p = direct_->buf + direct_->pos;
            direct_->pos += 8;
            uint64_t v;
            std::memcpy(&v, p, 8);
            if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
            return static_cast<int64_t>(v);
        }
        return readLongFromStream();
    }
    float readFloat() override;
    double readDouble() override { return std::bit_cast<double>(readLong()); }
    std::string readUTF() override;

    // A text in modified UTF-8 from any reader: a 16-bit byte length, then
    // the bytes. Uses this stream's scratch buffers when in is a
    // J2CDataInputStream, fresh ones otherwise.
    static std::string readUTFWithJ2CDataInput(J2CDataInput& in);

    // The next n bytes where they stand, not yet read: nullptr when fewer are
    // left or the inner stream is not read in place. The decoder looks ahead
    // with it to take the common forms without its general steps.
    const uint8_t* peek(int32_t n) const {
        return direct_ && direct_->count - direct_->pos >= n ? direct_->buf + direct_->pos : nullptr;
    }
    // Reads the n bytes peek just showed.
    void skipPeeked(int32_t n) { direct_->pos += n; }

    // How many tagged objects enclose the read position; the decoder keeps it
    // and hands it on to the readers of element frames.
    int nestingDepth() const { return nestingDepth_; }
    void setNestingDepth(int depth) { nestingDepth_ = depth; }
    // How many element frames enclose the read position.
    int frameDepth() const { return frameDepth_; }
    void setFrameDepth(int depth) { frameDepth_ = depth; }

    // Reads an element frame, an int16 length and then a body of that many
    // bytes, into element: element reads from a reader of the body alone,
    // one frame deeper, whose offsets still count from the answer's first
    // byte. Over a byte array that holds the whole body that reader is this
    // stream itself, held to the body, and nothing is copied; otherwise the
    // body is ONE bulk read into a zero-filled copy of its length. Whatever
    // element raises passes on, and this stream then stands after the body.
    // A negative length is a J2CIndexOutOfBoundsException.
    void readFrameInto(INExternalizable& element);

    // The answer's offset of the next byte to read, or -1 when the inner
    // stream cannot tell.
    int64_t offset() const {
        if (base_ < 0) return -1;
        if (direct_) return base_ + direct_->pos;
        const int64_t read = in->position();
        return read < 0 ? -1 : base_ + read;
    }
    // Where this stream's first byte stands in the answer (0 unless it reads
    // an element frame's body; -1 when unknown).
    void setOffsetBase(int64_t base) { base_ = base; }

    // Every error of the reader and the decoder is raised here, naming the
    // answer's byte at which it happened: at is that byte's offset (offset()
    // before the failed item was read), or -1 when it is not known.
    template <class E, class... Args>
    [[noreturn]] void fail(int64_t at, Args&&... args) const {
        static_assert(std::is_base_of_v<J2CException, E>);
        E error(std::forward<Args>(args)...);
        error.setByteOffset(at);
        throw error;
    }

private:
    int32_t nextByte();
    bool readBooleanFromStream();
    int8_t readByteFromStream();
    int32_t readUnsignedShortFromStream();
    int64_t readLongFromStream();
    [[noreturn]] void failAtEnd(int64_t at) const;
    // A text of n bytes, just read, is malformed at its byte at.
    [[noreturn]] void failMalformed(int32_t n, int32_t at, std::string reason) const;
    // The n bytes of a text at bytes, of which readable (n or more) may be
    // loaded: bytes past the text are looked at in whole blocks, never taken.
    std::string decodeUTF(const uint8_t* bytes, int32_t n, int32_t readable);

    J2CByteArrayInputStream* direct_ = nullptr;
    // The end of the bytes read in place, however closely an element frame
    // holds the stream: a text's check may load past the text up to here.
    const uint8_t* directEnd_ = nullptr;
    int64_t base_ = 0;
    int nestingDepth_ = 0;
    int frameDepth_ = 0;
    // Scratch buffers, made on first use and reused for later texts.
    std::vector<uint8_t> bytearr;
    std::u16string chararr;
    std::vector<uint8_t> readBuffer;
};
