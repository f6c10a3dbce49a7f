/*
 * Holds the bank's P-256 key pair in OpenSSL objects and uses it for the key agreement.
 * keyForClient multiplies a client's point by the private scalar, hashes the x coordinate of the
 * result with SHA-1 and keeps 16 bytes as the AES key. The static decrypt and encrypt pass that
 * key and Base64 text to the platform cipher. loadPrivateKey turns a hex key file into the scalar
 * the constructor checks.
 */
#include "sim/server/ServerCrypto.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>
#include <openssl/sha.h>

#include <cctype>
#include <stdexcept>

#include "halvik/Extenders/Extender.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Files.h"

#ifndef KV_SIM_KEY_FILE
#define KV_SIM_KEY_FILE ""
#endif

namespace sim {

struct ServerCrypto::Impl {
    EC_GROUP* group = nullptr;
    BIGNUM* privateKey = nullptr;
    EC_POINT* publicKey = nullptr;
    // A throwing constructor still runs this destructor on whichever members were set, so some may
    // be null. OpenSSL's free functions accept null, and BN_clear_free wipes the scalar before
    // freeing it.
    ~Impl() {
        EC_POINT_free(publicKey);
        BN_clear_free(privateKey);
        EC_GROUP_free(group);
    }
};

// Each rejection raises "bad server key": a scalar that is not exactly 32 big-endian bytes, or one
// outside 1 to order−1.
ServerCrypto::ServerCrypto(const Bytes& privateScalar) : impl_(std::make_unique<Impl>()) {
    impl_->group = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
    if (!impl_->group || privateScalar.size() != 32) throw std::runtime_error("bad server key");
    impl_->privateKey = BN_bin2bn(privateScalar.data(), 32, nullptr);
    // Zero, and any value at or above the group order, is no valid private key.
    if (!impl_->privateKey || BN_is_zero(impl_->privateKey) ||
        BN_cmp(impl_->privateKey, EC_GROUP_get0_order(impl_->group)) >= 0) {
        throw std::runtime_error("bad server key");
    }
    impl_->publicKey = EC_POINT_new(impl_->group);
    if (!impl_->publicKey ||
        EC_POINT_mul(impl_->group, impl_->publicKey, impl_->privateKey, nullptr, nullptr, nullptr) != 1) {
        throw std::runtime_error("bad server key");
    }
}

ServerCrypto::~ServerCrypto() = default;

std::string ServerCrypto::publicKeyHex() const {
    char* hex = EC_POINT_point2hex(impl_->group, impl_->publicKey, POINT_CONVERSION_COMPRESSED, nullptr);
    // An empty text means OpenSSL could not convert the point.
    if (!hex) return "";
    std::string out(hex);
    OPENSSL_free(hex);
    return out;
}

std::optional<Bytes> ServerCrypto::keyForClient(const std::string& clientPublicKeyBase64) const {
    auto encoded = kv::base64::decode(clientPublicKeyBase64);
    if (!encoded || encoded->empty()) return std::nullopt;
    EC_POINT* client = EC_POINT_new(impl_->group);
    EC_POINT* shared = EC_POINT_new(impl_->group);
    BIGNUM* x = BN_new();
    std::optional<Bytes> key;
    uint8_t secret[32];
    // Any failing step leaves key empty. A client point must decode, not be at infinity and lie on
    // the curve, and the shared point must not be at infinity. The x coordinate is padded to 32
    // bytes, so an x with leading zero bytes still hashes as 32 bytes.
    if (client && shared && x &&
        EC_POINT_oct2point(impl_->group, client, encoded->data(), encoded->size(), nullptr) == 1 &&
        !EC_POINT_is_at_infinity(impl_->group, client) && EC_POINT_is_on_curve(impl_->group, client, nullptr) == 1 &&
        EC_POINT_mul(impl_->group, shared, nullptr, client, impl_->privateKey, nullptr) == 1 &&
        !EC_POINT_is_at_infinity(impl_->group, shared) &&
        EC_POINT_get_affine_coordinates(impl_->group, shared, x, nullptr, nullptr) == 1 &&
        BN_bn2binpad(x, secret, sizeof secret) == 32) {
        // Of the 20-byte SHA-1 digest, the first 16 bytes become the AES-128 key.
        uint8_t digest[SHA_DIGEST_LENGTH];
        SHA1(secret, sizeof secret, digest);
        key = Bytes(digest, digest + 16);
    }
    // These frees run on every path, set or not, so nothing leaks when the key is refused.
    BN_free(x);
    EC_POINT_free(shared);
    EC_POINT_free(client);
    return key;
}

// Text is refused before the cipher runs if it is not Base64, is empty, or is not a whole number
// of AES blocks. For example, 24 bytes gives none. A cipher status other than Success also gives
// none.
std::optional<Bytes> ServerCrypto::decrypt(const Bytes& key, const std::string& base64) {
    auto cipher = kv::base64::decode(base64);
    if (!cipher || cipher->empty() || cipher->size() % kv::crypto::kAesBlockSize != 0) return std::nullopt;
    auto out = kv::crypto::crypt(kv::crypto::Operation::Decrypt, key, cipher->data(), cipher->size());
    if (out.status != kv::crypto::Success) return std::nullopt;
    return std::move(out.data);
}

std::string ServerCrypto::encrypt(const Bytes& key, const Bytes& plain) {
    auto out = kv::crypto::crypt(kv::crypto::Operation::Encrypt, key, plain.data(), plain.size());
    return kv::base64::encode(out.data);
}

std::string ServerCrypto::defaultPrivateKeyFile() { return KV_SIM_KEY_FILE; }

std::optional<Bytes> ServerCrypto::loadPrivateKey(const std::string& path) {
    auto text = kv::files::read(path);
    if (!text) return std::nullopt;
    std::string digits;  // the file may wrap or end its hex text with blanks
    // Every blank is stripped before conversion, so "AB CD\n" is read as "ABCD".
    for (char c : *text) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
    }
    return Extender::hexStringToByteArray(digits);
}

}  // namespace sim
