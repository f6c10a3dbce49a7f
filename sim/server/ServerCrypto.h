#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

// The bank's side of the key agreement: its P-256 private key, the AES key it
// shares with a client whose public key came in a sign-in, and the cipher in
// both directions (AES-128-CBC, zero IV, PKCS#7, Base64 on the wire).
class ServerCrypto {
public:
    // Raises std::runtime_error for a scalar that is not a P-256 private key.
    explicit ServerCrypto(const Bytes& privateScalar);
    ~ServerCrypto();
    ServerCrypto(const ServerCrypto&) = delete;
    ServerCrypto& operator=(const ServerCrypto&) = delete;

    // The public point, compressed, as upper-case hexadecimal text (what the
    // client's "key.ecc" holds).
    std::string publicKeyHex() const;

    // The 16-byte AES key shared with the client whose public key (Base64 of a
    // compressed or uncompressed point) is given; none for a key that is not a
    // point of the curve.
    std::optional<Bytes> keyForClient(const std::string& clientPublicKeyBase64) const;

    // Base64 cipher text to plain bytes; none when it does not decrypt.
    static std::optional<Bytes> decrypt(const Bytes& key, const std::string& base64);
    static std::string encrypt(const Bytes& key, const Bytes& plain);

    // The simulator's own key (tests and demo only; never in the bundle).
    static std::string defaultPrivateKeyFile();
    // Hexadecimal text of a file to bytes; none when unreadable.
    static std::optional<Bytes> loadPrivateKey(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
