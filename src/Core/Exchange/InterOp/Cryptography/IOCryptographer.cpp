/*
 * Derives the process's AES-128 key by P-256 ECDH against a server point, then runs AES over
 * commands and answers. Current makes one cryptographer under a mutex shared with setCurrent, and
 * stores it only after calcSymmetricKey succeeds, so a failure leaves the slot empty.
 * calcSymmetricKey fills Keys with OpenSSL objects, which Keys frees when the cryptographer goes,
 * then sets the public-key text and the 16-byte key. Encryption goes through processData, and
 * decryption through processData or decryptInPlace; both end in cipherInPlace, which writes its
 * output into the input's own buffer.
 */
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"

#include <openssl/core_names.h>
#include <openssl/obj_mac.h>

#include <cctype>
#include <mutex>
#include <utility>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/CryptoLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace {

// Function-local statics are built on first call, so they exist before any static-time use.
std::mutex& classLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<IOCryptographer>& currentSlot() {
    static std::shared_ptr<IOCryptographer> current;
    return current;
}

// Callers only learn that the key could not be made; the step that failed is not named.
[[noreturn]] void fail() { throw kv::Exception("IOCryptographer", ""); }

kv::Exception decryptionFailure(const char* reason) { return kv::Exception("IOCryptographerDecryption", reason); }

// One AES pass over the buffer, in place: the cipher reads each block before
// it writes that block's result, so the input's buffer takes the output.
// Only an encryption's last block is room the input did not have. A failed
// decryption raises (no partial plaintext is handed on); a failed encryption
// leaves the bytes produced before the failure.
template <class Buffer>
void cipherInPlace(Buffer& buffer, const kv::Bytes& key, bool decrypt) {
    using namespace kv::crypto;
    // An answer that is empty or not whole blocks cannot be a cipher text.
    if (decrypt && (buffer.empty() || buffer.size() % kAesBlockSize != 0)) {
        // For example, 33 decoded bytes leave 33 % 16 = 1, so the answer is rejected before any
        // cipher is set up.
        throw decryptionFailure("The answer is not a whole number of cipher blocks");
    }
    std::unique_ptr<CipherContext> context;
    int status =
        CipherContext::create(decrypt ? Operation::Decrypt : Operation::Encrypt, key.data(), key.size(), context);
    if (status != Success) {
        kv::logLine("Problem creating the context, ccStatus == " + std::to_string(status) + ".");
        if (decrypt) throw decryptionFailure("The cipher cannot be set up");
        // An encryption that cannot start returns empty bytes; asStringEncryptString turns that
        // into its own exception.
        buffer.clear();
        return;
    }
    const size_t length = buffer.size();
    // The buffer grows to the room the context reports for this input plus the closing block, so
    // update and final can both write into the same storage.
    buffer.resize(context->outputLength(length, true));
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    size_t moved = 0;
    // Input and output are the same pointer; `length` is the size before the resize, so the
    // padding room is not read as input.
    status = context->update(bytes, length, bytes, buffer.size(), &moved);
    if (status != Success) {
        kv::logLine("Problem with CCCryptorUpdate, ccStatus == " + std::to_string(status) + ".");
        if (decrypt) throw decryptionFailure("The answer cannot be decrypted");
        buffer.resize(moved);
        return;
    }
    size_t finalMoved = 0;
    // Final writes just after what update produced, into the room that remains.
    status = context->final(bytes + moved, buffer.size() - moved, &finalMoved);
    if (status != Success) {
        kv::logLine("Problem with encipherment ccStatus == " + std::to_string(status));
        if (decrypt) throw decryptionFailure("The answer cannot be decrypted");
    }
    // Decryption shrinks the buffer to the real plaintext: 32 cipher bytes whose last 4 are
    // padding leave 28.
    buffer.resize(moved + finalMoved);
}

// Pairs of hexadecimal digits to bytes; a single digit left at the end is ignored.
kv::Bytes hexToBytes(const std::string& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        // A character that is not a hex digit counts as 0 rather than failing.
        return 0;
    };
    kv::Bytes out;
    // "abc" gives one byte, 0xab; the lone 'c' is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    }
    return out;
}

using kv::crypto::CryptoLibrary;

// These holders free their OpenSSL object when they go out of scope, including when fail() throws
// part way through calcSymmetricKey.
struct BnCtx {
    const CryptoLibrary& crypto;
    BN_CTX* p = crypto.numberContextNew();
    ~BnCtx() { crypto.numberContextFree(p); }
};
struct Point {
    const CryptoLibrary& crypto;
    EC_POINT* p;
    ~Point() { crypto.pointFree(p); }
};
struct Bn {
    const CryptoLibrary& crypto;
    BIGNUM* p;
    ~Bn() { crypto.numberFree(p); }
};

}  // namespace

struct IOCryptographer::Keys {
    const CryptoLibrary* crypto = nullptr;  // set with the first key made
    EC_GROUP* group = nullptr;
    BIGNUM* privateKey = nullptr;
    EC_POINT* publicKey = nullptr;
    // With crypto unset, nothing was allocated, so nothing is freed; the private scalar is zeroed
    // as it is freed.
    ~Keys() {
        if (!crypto) return;
        crypto->pointFree(publicKey);
        crypto->numberClearFree(privateKey);
        crypto->groupFree(group);
    }
};

// keys_ is always allocated, so calcSymmetricKey can fill it without checking.
IOCryptographer::IOCryptographer() : keys_(std::make_unique<Keys>()) {}
IOCryptographer::~IOCryptographer() = default;

std::shared_ptr<IOCryptographer> IOCryptographer::Current() {
    // The lock is held for the whole key derivation, so concurrent first callers wait and all get
    // the same instance.
    std::lock_guard lock(classLock());
    auto& current = currentSlot();
    if (!current) {
        std::shared_ptr<IOCryptographer> made(new IOCryptographer());
        // If this throws, `made` is dropped and the slot stays empty for the next call.
        made->calcSymmetricKey(std::nullopt, std::nullopt);
        current = std::move(made);
    }
    return current;
}

std::shared_ptr<IOCryptographer> IOCryptographer::initWithPrivateKey(const kv::Bytes& privateScalar,
                                                                     const std::string& serverKeyText) {
    // The result is not stored as current; a test installs it with setCurrent.
    std::shared_ptr<IOCryptographer> made(new IOCryptographer());
    made->calcSymmetricKey(privateScalar, serverKeyText);
    return made;
}

void IOCryptographer::setCurrent(std::shared_ptr<IOCryptographer> cryptographer) {
    std::lock_guard lock(classLock());
    currentSlot() = std::move(cryptographer);
}

void IOCryptographer::calcSymmetricKey(const std::optional<kv::Bytes>& privateScalar,
                                       const std::optional<std::string>& serverKeyText) {
    // libcrypto is opened here, at the first sign-in request, not at start.
    const CryptoLibrary* library = CryptoLibrary::current();
    if (!library) fail();
    const CryptoLibrary& crypto = *library;
    // Set before any allocation, so Keys' destructor frees whatever was made even if a later step
    // fails.
    keys_->crypto = library;
    BnCtx ctx{crypto};
    if (!ctx.p) fail();
    keys_->group = crypto.groupNewByCurveName(NID_X9_62_prime256v1);
    if (!keys_->group) fail();

    // 1. The key pair: a new one from OpenSSL's generator, checked, or the one given.
    if (!privateScalar) {
        EVP_PKEY* pkey = crypto.keyGenerate(nullptr, nullptr, "EC", "P-256");
        if (!pkey) fail();
        EVP_PKEY_CTX* check = crypto.keyContextNew(nullptr, pkey, nullptr);
        bool ok = check && crypto.keyCheck(check) == 1 &&
                  crypto.keyGetNumber(pkey, OSSL_PKEY_PARAM_PRIV_KEY, &keys_->privateKey) == 1;
        // The check context and the key are freed before fail() can run, so neither outlives a
        // failure.
        crypto.keyContextFree(check);
        crypto.keyFree(pkey);
        if (!ok) fail();
    } else {
        // A P-256 scalar is exactly 32 big-endian bytes; any other length is refused.
        if (privateScalar->size() != 32) fail();
        keys_->privateKey = crypto.numberFromBytes(privateScalar->data(), 32, nullptr);
        if (!keys_->privateKey) fail();
    }
    const BIGNUM* order = crypto.groupOrder(keys_->group);
    // A valid private scalar lies in 1 to order−1; zero or anything at or above the group order is
    // refused.
    if (crypto.numberIsZero(keys_->privateKey) || crypto.numberCompare(keys_->privateKey, order) >= 0) fail();
    keys_->publicKey = crypto.pointNew(keys_->group);
    // The public point is privateKey·G and must land on the curve.
    if (!keys_->publicKey ||
        crypto.pointMul(keys_->group, keys_->publicKey, keys_->privateKey, nullptr, nullptr, ctx.p) != 1 ||
        crypto.pointIsOnCurve(keys_->group, keys_->publicKey, ctx.p) != 1) {
        fail();
    }

    // 2. The public point, compressed, as Base64.
    char* hex = crypto.pointToHex(keys_->group, keys_->publicKey, POINT_CONVERSION_COMPRESSED, ctx.p);
    if (!hex) fail();
    std::string hexText(hex);
    // The string was allocated by OpenSSL, so OpenSSL's own free releases it.
    crypto.free(hex, OPENSSL_FILE, OPENSSL_LINE);
    _clientPublicKey = asStringEncodeBase64Data(hexToBytes(hexText));
    kv::logLine("client-public-key:" + _clientPublicKey);

    // 3. The server's point: hexadecimal text up to the first other character.
    std::string keyText;
    if (serverKeyText) {
        keyText = *serverKeyText;
    } else {
        std::string path = kv::Bundle::pathForResource("key.ecc", "secret");
        if (path.empty()) fail();
        auto content = kv::files::read(path);
        // The resource is UTF-8 text; bytes that are not cannot hold the key.
        if (!content || !kv::text::isValidUtf8(*content)) fail();
        keyText = *content;
    }
    size_t hexEnd = 0;
    while (hexEnd < keyText.size() && std::isxdigit(static_cast<unsigned char>(keyText[hexEnd]))) ++hexEnd;
    keyText.resize(hexEnd);
    if (keyText.empty()) fail();
    Point server{crypto, crypto.pointFromHex(keys_->group, keyText.c_str(), nullptr, ctx.p)};
    // The point at infinity and points off the curve are refused before they are multiplied.
    if (!server.p || crypto.pointIsAtInfinity(keys_->group, server.p) ||
        crypto.pointIsOnCurve(keys_->group, server.p, ctx.p) != 1) {
        fail();
    }

    // 4. ECDH without a derivation function: the x coordinate of the shared point, 32 bytes.
    Point shared{crypto, crypto.pointNew(keys_->group)};
    Bn x{crypto, crypto.numberNew()};
    if (!shared.p || !x.p ||
        crypto.pointMul(keys_->group, shared.p, nullptr, server.p, keys_->privateKey, ctx.p) != 1 ||
        crypto.pointIsAtInfinity(keys_->group, shared.p) ||
        crypto.pointAffineCoordinates(keys_->group, shared.p, x.p, nullptr, ctx.p) != 1) {
        fail();
    }
    uint8_t secret[32];
    // The x coordinate must come out as exactly 32 bytes, or the key is refused.
    if (crypto.numberToBytes(x.p, secret, sizeof secret) != 32) fail();

    // 5. The first 16 bytes of SHA-1 of the secret.
    uint8_t digest[SHA_DIGEST_LENGTH];
    crypto.sha1(secret, sizeof secret, digest);
    // Each secret buffer is wiped as soon as it has been used, so no copy stays on the stack.
    crypto.cleanse(secret, sizeof secret);
    // SHA-1 gives 20 bytes; the first 16 form the AES-128 key.
    _symmetricKey.assign(digest, digest + 16);
    crypto.cleanse(digest, sizeof digest);
}

std::string IOCryptographer::asStringEncryptString(const std::string& text) const {
    kv::Bytes plain(text.begin(), text.end());
    kv::Bytes cipher =
        processData(std::move(plain), _symmetricKey, IOCipherOperation::Encrypt, IOCipherOptions::CBCWithPKCS7Padding);
    // Output that is empty or not whole 16-byte blocks means the cipher stopped early, so it is
    // refused rather than sent.
    if (cipher.empty() || cipher.size() % kv::crypto::kAesBlockSize != 0) {
        throw kv::Exception("IOCryptographerEncryption", "The command cannot be encrypted");
    }
    return asStringEncodeBase64Data(cipher);
}

kv::Bytes IOCryptographer::asDataDecryptString(const std::string& text) const {
    // Text that is not Base64 decodes to none, which processData refuses for a decryption.
    return processData(asDataDecodeBase64String(text), _symmetricKey, IOCipherOperation::Decrypt,
                       IOCipherOptions::CBCWithPKCS7Padding);
}

kv::Bytes IOCryptographer::processData(std::optional<kv::Bytes> data, const std::optional<kv::Bytes>& key,
                                       IOCipherOperation operation, IOCipherOptions /*options*/) {
    const bool decrypt = operation == IOCipherOperation::Decrypt;
    // These checks only log; an encryption still goes ahead with missing data or a missing key.
    if (!data) kv::logLine("PlainText object cannot be nil.");
    if (!key) kv::logLine("Symmetric key object cannot be nil.");
    if (key && key->size() != kv::crypto::kAes128KeySize) kv::logLine("Disjoint choices for key size.");
    if (data && data->empty()) kv::logLine("Empty data passed in.");
    // An answer that is missing cannot be a cipher text.
    if (decrypt && !data) throw decryptionFailure("The answer is not Base64 text");
    // A missing key reaches the cipher as an empty key.
    static const kv::Bytes noKey;
    // The input buffer is moved in, not copied, and becomes the output.
    kv::Bytes out = data ? std::move(*data) : kv::Bytes();
    cipherInPlace(out, key ? *key : noKey, decrypt);
    return out;
}

void IOCryptographer::decryptInPlace(std::string& text) const {
    // The string's own storage takes the decoded bytes; if decoding fails, the content is left
    // undefined.
    if (!kv::base64::decodeInPlace(text)) {
        kv::logLine("PlainText object cannot be nil.");
        throw decryptionFailure("The answer is not Base64 text");
    }
    if (text.empty()) kv::logLine("Empty data passed in.");
    // The string then serves as the byte buffer, so the answer is decrypted without a second copy.
    cipherInPlace(text, _symmetricKey, true);
}

std::string IOCryptographer::asStringEncodeBase64Data(const kv::Bytes& data) { return kv::base64::encode(data); }

std::optional<kv::Bytes> IOCryptographer::asDataDecodeBase64String(const std::string& text) {
    return kv::base64::decode(text);
}
