/*
 * Wraps the loaded libcrypto's EVP cipher calls in a one-pass AES-128-CBC context. create binds a
 * context to CryptoLibrary::current() and initialises it with a zero IV and padding on. update
 * feeds input in int-sized pieces and tracks in pending how many bytes the context still holds
 * back. final flushes the last block through a local buffer and clears pending. crypt runs create,
 * outputLength, update and final over one buffer sized up front, then trims it to what was
 * written.
 */
#include "platform/crypto/Cipher.h"

#include "platform/crypto/CryptoLibrary.h"

namespace kv::crypto {

struct CipherContext::Impl {
    const CryptoLibrary* crypto = nullptr;
    EVP_CIPHER_CTX* ctx = nullptr;
    Operation op;
    size_t pending = 0;  // bytes held back inside the context (decryption keeps the last block)
    // Frees the EVP context through the same library that made it; since create keeps Impl in a
    // unique_ptr, an early return after the context exists frees it here too.
    ~Impl() {
        if (ctx) crypto->cipherContextFree(ctx);
    }
};

CipherContext::CipherContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CipherContext::~CipherContext() = default;

int CipherContext::create(Operation op, const uint8_t* key, size_t keyLength, std::unique_ptr<CipherContext>& out) {
    out.reset();
    // Only 16-byte keys pass; a null key or any other length fails before the library is even
    // loaded.
    if (!key || keyLength != kAes128KeySize) return ParamError;
    const CryptoLibrary* crypto = CryptoLibrary::current();
    if (!crypto) return Unavailable;
    auto impl = std::make_unique<Impl>();
    impl->crypto = crypto;
    impl->op = op;
    impl->ctx = crypto->cipherContextNew();
    if (!impl->ctx) return MemoryFailure;
    static const uint8_t zeroIv[kAesBlockSize] = {};
    // The last argument picks the EVP direction: 1 encrypts, 0 decrypts.
    int ok = crypto->cipherInit(impl->ctx, crypto->aes128Cbc(), nullptr, key, zeroIv, op == Operation::Encrypt ? 1 : 0);
    if (ok != 1) return ParamError;
    // Padding on means PKCS#7: final adds it when encrypting and checks and strips it when
    // decrypting.
    crypto->cipherContextSetPadding(impl->ctx, 1);
    out.reset(new CipherContext(std::move(impl)));
    return Success;
}

size_t CipherContext::outputLength(size_t inputLength, bool withFinal) const {
    size_t total = inputLength + impl_->pending;
    if (impl_->op == Operation::Encrypt) {
        // Example: 20 bytes with nothing pending give 16 without the final block and 32 with it;
        // exactly 32 give 48 with it, because PKCS#7 then adds a whole block.
        return withFinal ? (total / kAesBlockSize + 1) * kAesBlockSize : total / kAesBlockSize * kAesBlockSize;
    }
    // Decryption never yields more than it was given.
    return total;
}

int CipherContext::update(const uint8_t* in, size_t length, uint8_t* out, size_t outAvailable, size_t* moved) {
    if (moved) *moved = 0;
    if (length == 0) return Success;
    if (!in || !out) return ParamError;
    // EVP may write up to one block more than the whole blocks of this piece.
    size_t need = length + impl_->pending;
    need = need / kAesBlockSize * kAesBlockSize;
    if (outAvailable < need) return BufferTooSmall;
    // Feed in pieces that fit an int.
    size_t written = 0;
    while (length > 0) {
        int chunk = length > (1u << 30) ? (1 << 30) : static_cast<int>(length);
        int outLen = 0;
        if (impl_->crypto->cipherUpdate(impl_->ctx, out + written, &outLen, in, chunk) != 1) return DecodeError;
        written += static_cast<size_t>(outLen);
        in += chunk;
        length -= static_cast<size_t>(chunk);
        // pending grows by what went in and shrinks by what came out, so the next outputLength or
        // update counts the bytes still held inside the context.
        impl_->pending = (impl_->pending + static_cast<size_t>(chunk) - static_cast<size_t>(outLen));
    }
    if (moved) *moved = written;
    return Success;
}

int CipherContext::final(uint8_t* out, size_t outAvailable, size_t* moved) {
    if (moved) *moved = 0;
    if (outAvailable < kAesBlockSize && impl_->op == Operation::Encrypt) return BufferTooSmall;
    // The last block lands in a local buffer first so its real length can be checked against
    // outAvailable; decryption may answer fewer than 16 bytes, or none.
    uint8_t block[kAesBlockSize];
    int outLen = 0;
    if (impl_->crypto->cipherFinal(impl_->ctx, block, &outLen) != 1) {
        impl_->pending = 0;
        return impl_->op == Operation::Decrypt ? DecodeError : ParamError;
    }
    if (static_cast<size_t>(outLen) > outAvailable) return BufferTooSmall;
    for (int i = 0; i < outLen; ++i) out[i] = block[i];
    impl_->pending = 0;
    if (moved) *moved = static_cast<size_t>(outLen);
    return Success;
}

CipherOutput crypt(Operation op, const std::vector<uint8_t>& key, const uint8_t* data, size_t length) {
    CipherOutput result;
    std::unique_ptr<CipherContext> ctx;
    result.status = CipherContext::create(op, key.data(), key.size(), ctx);
    if (result.status != Success) return result;
    // Sized with the final block, so one buffer holds both update's and final's output.
    result.data.resize(ctx->outputLength(length, true));
    size_t moved = 0;
    result.status = ctx->update(data, length, result.data.data(), result.data.size(), &moved);
    if (result.status != Success) {
        // update reports moved only when it succeeds, so a failed update leaves the output empty.
        result.data.resize(moved);
        return result;
    }
    size_t finalMoved = 0;
    // final writes just after the update bytes, into the room that is left.
    result.status = ctx->final(result.data.data() + moved, result.data.size() - moved, &finalMoved);
    result.data.resize(moved + finalMoved);
    return result;
}

}  // namespace kv::crypto
