#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv::crypto {

// The platform cipher service: AES-128 in CBC mode with an initialisation
// vector of 16 zero bytes and PKCS#7 padding, in both directions. The server
// speaks exactly this, so neither the IV nor the padding is configurable.
enum class Operation { Encrypt = 0, Decrypt = 1 };

// Status codes of the cipher calls; 0 is success.
enum Status : int {
    Success = 0,
    ParamError = -4300,
    BufferTooSmall = -4301,
    MemoryFailure = -4302,
    AlignmentError = -4303,
    DecodeError = -4304,
    Unavailable = -4305,  // the cipher library could not be loaded
};

constexpr size_t kAesBlockSize = 16;
constexpr size_t kAes128KeySize = 16;

// One cipher pass. Create it, call update over the input (in one or several
// pieces), then final once. Not copyable; keeps no state past its life.
class CipherContext {
public:
    // Answers Success and a context in `out`, or the failure status.
    static int create(Operation op, const uint8_t* key, size_t keyLength, std::unique_ptr<CipherContext>& out);
    ~CipherContext();
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;

    // Room needed for `inputLength` more bytes, with the final block when
    // `withFinal` is set.
    size_t outputLength(size_t inputLength, bool withFinal) const;

    int update(const uint8_t* in, size_t length, uint8_t* out, size_t outAvailable, size_t* moved);
    // Encryption writes the padded last block; decryption checks and strips
    // the padding, answering DecodeError when it is not valid PKCS#7 or the
    // input was not a whole number of blocks.
    int final(uint8_t* out, size_t outAvailable, size_t* moved);

private:
    struct Impl;
    explicit CipherContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// One whole pass over `data`: the output and the first failing status (Success
// when every step succeeded). On a failure the output holds only what the
// steps before it produced.
struct CipherOutput {
    int status = Success;
    std::vector<uint8_t> data;
};
CipherOutput crypt(Operation op, const std::vector<uint8_t>& key, const uint8_t* data, size_t length);

}  // namespace kv::crypto
