#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

enum class IOCipherOperation { Encrypt = 0, Decrypt = 1 };
// The only mode the server speaks: CBC with PKCS#7 padding (zero IV).
enum class IOCipherOptions { CBCWithPKCS7Padding };

// The one key pair and the one AES key of the process. On first use it makes
// a P-256 key pair, agrees a secret with the server's public point ("key.ecc")
// by ECDH and keeps the first 16 bytes of SHA-1 of it as the AES key. It
// encrypts every command and decrypts every answer.
class IOCryptographer : public kv::Object {
public:
    // The process's cryptographer, made on first use. Raises "IOCryptographer"
    // (empty reason) when it cannot be made; nothing is kept then, so the next
    // call tries again with a new key pair.
    static std::shared_ptr<IOCryptographer> Current();

    // For tests: a cryptographer with a fixed private scalar (32 bytes) and a
    // fixed server key text instead of a new key pair and the resource.
    // Raises "IOCryptographer" as Current does.
    static std::shared_ptr<IOCryptographer> initWithPrivateKey(const kv::Bytes& privateScalar,
                                                               const std::string& serverKeyText);
    // For tests: makes `cryptographer` the process's (none drops the current one).
    static void setCurrent(std::shared_ptr<IOCryptographer> cryptographer);

    ~IOCryptographer() override;
    IOCryptographer(const IOCryptographer&) = delete;
    IOCryptographer& operator=(const IOCryptographer&) = delete;

    // Base64 of the compressed public point: 33 bytes, 44 characters.
    const std::string& ClientPublicKey() const { return _clientPublicKey; }
    const kv::Bytes& SymmetricKey() const { return _symmetricKey; }

    // UTF-8 bytes of the text, encrypted, as Base64. Raises
    // "IOCryptographerEncryption" when the cipher yields nothing.
    std::string asStringEncryptString(const std::string& text) const;
    // Base64 text to bytes, decrypted. Raises "IOCryptographerDecryption" when
    // the text is not Base64 or the cipher text does not decrypt (empty, not
    // whole blocks, bad padding), so that no partial plaintext reaches the
    // decoder.
    kv::Bytes asDataDecryptString(const std::string& text) const;
    // The same for an answer text that is read once: its own buffer takes the
    // cipher bytes and then the decrypted answer, so a long answer is neither
    // copied nor held twice. On return `text` holds the decrypted bytes; on a
    // failure it raises as above, the text's content then undefined.
    void decryptInPlace(std::string& text) const;

    // One AES pass. Its checks and failures are logged. A failed decryption
    // raises "IOCryptographerDecryption"; a failed encryption answers the
    // bytes produced before the failure. The data's own buffer takes the
    // result (a decryption never yields more than it is given, an encryption
    // at most a block more), so no second buffer is made and cleared.
    static kv::Bytes processData(std::optional<kv::Bytes> data, const std::optional<kv::Bytes>& key,
                                 IOCipherOperation operation, IOCipherOptions options);

    static std::string asStringEncodeBase64Data(const kv::Bytes& data);
    static std::optional<kv::Bytes> asDataDecodeBase64String(const std::string& text);

private:
    struct Keys;
    IOCryptographer();
    // Derives the AES key; raises "IOCryptographer" on any failure.
    void calcSymmetricKey(const std::optional<kv::Bytes>& privateScalar,
                          const std::optional<std::string>& serverKeyText);

    std::string _clientPublicKey;
    kv::Bytes _symmetricKey;
    std::unique_ptr<Keys> keys_;
};
