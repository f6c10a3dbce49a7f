/*
 * Loads libcrypto at run time and binds each entry point the crypto code calls into a
 * CryptoLibrary table of function pointers. One process-wide mutex guards both the file name that
 * current opens and the map of libraries already opened. open answers the stored table for a file
 * seen before; otherwise it loads the file, binds every symbol and keeps the table only when all
 * of them bound. current copies the chosen name under the lock and then calls open, which takes
 * the lock again. useFile changes the name for later calls only.
 */
#include "platform/crypto/CryptoLibrary.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/SharedLibrary.h"

namespace kv::crypto {

namespace {

// Function-local statics are built on first use, so the mutex and the name exist whenever a caller
// first needs them, whatever the order of static initialisation.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::string& currentFile() {
    // Holds the build's default file until useFile replaces it.
    static std::string file = CryptoLibrary::defaultFile();
    return file;
}

}  // namespace

const char* CryptoLibrary::defaultFile() { return KV_CRYPTO_LIBRARY; }

const CryptoLibrary* CryptoLibrary::open(const std::string& file, std::string& error) {
    std::lock_guard guard(lock());
    // Every file opened successfully, by name, for the process's life: keys
    // and contexts made by it may outlive any one caller.
    static auto* opened = new std::map<std::string, std::unique_ptr<CryptoLibrary>>();
    // A file opened before answers the same table without loading again; a failed file is never
    // stored, so it is tried anew each time.
    if (auto it = opened->find(file); it != opened->end()) return it->second.get();

    SharedLibrary library;
    if (!library.open(file, error)) return nullptr;
    auto crypto = std::make_unique<CryptoLibrary>();
    auto& c = *crypto;
    // Each bind is evaluated before `&& all`, so every symbol is tried even after one is missing;
    // putting all first would short-circuit and skip the rest.
    bool all = library.bind("EVP_CIPHER_CTX_new", c.cipherContextNew);
    all = library.bind("EVP_CIPHER_CTX_free", c.cipherContextFree) && all;
    all = library.bind("EVP_CIPHER_CTX_set_padding", c.cipherContextSetPadding) && all;
    all = library.bind("EVP_CipherInit_ex", c.cipherInit) && all;
    all = library.bind("EVP_CipherUpdate", c.cipherUpdate) && all;
    all = library.bind("EVP_CipherFinal_ex", c.cipherFinal) && all;
    all = library.bind("EVP_aes_128_cbc", c.aes128Cbc) && all;
    all = library.bind("EVP_PKEY_Q_keygen", c.keyGenerate) && all;
    all = library.bind("EVP_PKEY_CTX_new_from_pkey", c.keyContextNew) && all;
    all = library.bind("EVP_PKEY_CTX_free", c.keyContextFree) && all;
    all = library.bind("EVP_PKEY_check", c.keyCheck) && all;
    all = library.bind("EVP_PKEY_get_bn_param", c.keyGetNumber) && all;
    all = library.bind("EVP_PKEY_free", c.keyFree) && all;
    all = library.bind("EC_GROUP_new_by_curve_name", c.groupNewByCurveName) && all;
    all = library.bind("EC_GROUP_get0_order", c.groupOrder) && all;
    all = library.bind("EC_GROUP_free", c.groupFree) && all;
    all = library.bind("EC_POINT_new", c.pointNew) && all;
    all = library.bind("EC_POINT_free", c.pointFree) && all;
    all = library.bind("EC_POINT_mul", c.pointMul) && all;
    all = library.bind("EC_POINT_is_on_curve", c.pointIsOnCurve) && all;
    all = library.bind("EC_POINT_is_at_infinity", c.pointIsAtInfinity) && all;
    all = library.bind("EC_POINT_point2hex", c.pointToHex) && all;
    all = library.bind("EC_POINT_hex2point", c.pointFromHex) && all;
    all = library.bind("EC_POINT_get_affine_coordinates", c.pointAffineCoordinates) && all;
    all = library.bind("BN_CTX_new", c.numberContextNew) && all;
    all = library.bind("BN_CTX_free", c.numberContextFree) && all;
    all = library.bind("BN_new", c.numberNew) && all;
    all = library.bind("BN_free", c.numberFree) && all;
    all = library.bind("BN_clear_free", c.numberClearFree) && all;
    all = library.bind("BN_bin2bn", c.numberFromBytes) && all;
    all = library.bind("BN_bn2binpad", c.numberToBytes) && all;
    all = library.bind("BN_cmp", c.numberCompare) && all;
    all = library.bind("BN_is_zero", c.numberIsZero) && all;
    all = library.bind("SHA1", c.sha1) && all;
    all = library.bind("OPENSSL_cleanse", c.cleanse) && all;
    all = library.bind("CRYPTO_free", c.free) && all;
    if (!all) {
        error = file + " is not libcrypto: it has no " + library.missing();
        library.close();
        return nullptr;
    }
    // The table is stored only after every symbol bound; the find above and this emplace run under
    // the same lock, so the key cannot already be present.
    return opened->emplace(file, std::move(crypto)).first->second.get();
}

const CryptoLibrary* CryptoLibrary::current() {
    std::string file;
    {
        std::lock_guard guard(lock());
        file = currentFile();
    }
    std::string error;
    const CryptoLibrary* crypto = open(file, error);
    // Failures are not remembered, so each failing call logs its reason again.
    if (!crypto) logError(error);
    return crypto;
}

void CryptoLibrary::useFile(const std::string& file) {
    std::lock_guard guard(lock());
    // Tables already handed out stay loaded and valid; only later calls to current open the new
    // file.
    currentFile() = file;
}

}  // namespace kv::crypto
