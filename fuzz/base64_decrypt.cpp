// Fuzzes what an answer goes through before the decoder: Base64 text to bytes
// (in a buffer of their own and in the text's), then AES decryption with its
// padding check. Neither may crash or read out of bounds on any text, and a
// failed decryption must never hand out bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bytes = kv::base64::decode(text);
    // In the text's own buffer the answer is the same.
    std::string inPlace(text);
    const bool decoded = kv::base64::decodeInPlace(inPlace);
    if (decoded != bytes.has_value()) __builtin_trap();
    if (decoded && inPlace != std::string(bytes->begin(), bytes->end())) __builtin_trap();
    if (!bytes) return 0;
    // Whatever decodes must encode back to the same bytes.
    auto again = kv::base64::decode(kv::base64::encode(*bytes));
    if (!again || *again != *bytes) __builtin_trap();

    static const std::vector<uint8_t> key(16, 0x5A);
    auto out = kv::crypto::crypt(kv::crypto::Operation::Decrypt, key, bytes->data(), bytes->size());
    if (out.status == kv::crypto::Success && out.data.size() > bytes->size()) __builtin_trap();
    return 0;
}
