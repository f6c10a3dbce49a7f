#pragma once

// Types and constants only: nothing of ours links libcrypto.
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <string>

namespace kv::crypto {

// OpenSSL's libcrypto, taken from the shared library when the first cipher
// or key agreement needs it instead of at process start. It is one of the
// largest libraries the program uses (thousands of relocations the loader
// would otherwise do before the first screen), and nothing before the first
// sign-in request calls it.
struct CryptoLibrary {
    // The file the program opens: libcrypto's shared object as the build found it.
    static const char* defaultFile();

    // Opens the file once and takes every entry point; none, with the reason
    // in `error`, when the file cannot be loaded or is not libcrypto. Every
    // symbol is bound at once, so a library that loads cannot fail later at a
    // call. An opened library stays loaded for the process's life.
    static const CryptoLibrary* open(const std::string& file, std::string& error);

    // The process's library, opened at the first call from the default file
    // (or the one `useFile` named); none when it cannot be opened, with the
    // reason logged. A failure is not remembered: the next call tries again.
    static const CryptoLibrary* current();
    // Tests: the file `current` opens from the next call on.
    static void useFile(const std::string& file);

    // The cipher service.
    decltype(&EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_set_padding) cipherContextSetPadding = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;
    decltype(&EVP_aes_128_cbc) aes128Cbc = nullptr;

    // Key generation and its check.
    decltype(&EVP_PKEY_Q_keygen) keyGenerate = nullptr;
    decltype(&EVP_PKEY_CTX_new_from_pkey) keyContextNew = nullptr;
    decltype(&EVP_PKEY_CTX_free) keyContextFree = nullptr;
    decltype(&EVP_PKEY_check) keyCheck = nullptr;
    decltype(&EVP_PKEY_get_bn_param) keyGetNumber = nullptr;
    decltype(&EVP_PKEY_free) keyFree = nullptr;

    // Curve arithmetic.
    decltype(&EC_GROUP_new_by_curve_name) groupNewByCurveName = nullptr;
    decltype(&EC_GROUP_get0_order) groupOrder = nullptr;
    decltype(&EC_GROUP_free) groupFree = nullptr;
    decltype(&EC_POINT_new) pointNew = nullptr;
    decltype(&EC_POINT_free) pointFree = nullptr;
    decltype(&EC_POINT_mul) pointMul = nullptr;
    decltype(&EC_POINT_is_on_curve) pointIsOnCurve = nullptr;
    decltype(&EC_POINT_is_at_infinity) pointIsAtInfinity = nullptr;
    decltype(&EC_POINT_point2hex) pointToHex = nullptr;
    decltype(&EC_POINT_hex2point) pointFromHex = nullptr;
    decltype(&EC_POINT_get_affine_coordinates) pointAffineCoordinates = nullptr;

    // Big numbers.
    decltype(&BN_CTX_new) numberContextNew = nullptr;
    decltype(&BN_CTX_free) numberContextFree = nullptr;
    decltype(&BN_new) numberNew = nullptr;
    decltype(&BN_free) numberFree = nullptr;
    decltype(&BN_clear_free) numberClearFree = nullptr;
    decltype(&BN_bin2bn) numberFromBytes = nullptr;
    decltype(&BN_bn2binpad) numberToBytes = nullptr;
    decltype(&BN_cmp) numberCompare = nullptr;
    decltype(&BN_is_zero) numberIsZero = nullptr;

    // Hashing and memory.
    decltype(&SHA1) sha1 = nullptr;
    decltype(&OPENSSL_cleanse) cleanse = nullptr;
    decltype(&CRYPTO_free) free = nullptr;
};

}  // namespace kv::crypto
