/*
 * Tests IOCryptographer, the client side of the key agreement and AES encryption, against fixed
 * keys and against the server simulator sim::ServerCrypto. Known answers pin the client point, the
 * AES key (the first 16 bytes of the SHA-1 of the ECDH x coordinate) and CBC/PKCS#7 cipher texts.
 * Other tests round-trip data with the simulator, check that bad cipher texts throw, and check
 * that a missing or bad server key or a libcrypto that cannot be opened makes
 * IOCryptographer::Current throw. TearDown resets the shared cryptographer and the bundle
 * directory, so one test's changes do not reach the next.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <filesystem>
#include <functional>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "sim/server/ServerCrypto.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/core/exchange/KnownKeys.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes two digits per byte, high nibble first: byte 0xAF gives "AF" when upper and "af" when
// lower.
std::string toHex(const kv::Bytes& bytes, bool upper) {
    static const char* lowerDigits = "0123456789abcdef";
    static const char* upperDigits = "0123456789ABCDEF";
    const char* d = upper ? upperDigits : lowerDigits;
    std::string out;
    for (uint8_t b : bytes) {
        out += d[b >> 4];
        out += d[b & 15];
    }
    return out;
}

class CryptographerTest : public kvtest::AppTest {
protected:
    // Resets the process-wide cryptographer and the bundle directory before the base teardown.
    void TearDown() override {
        IOCryptographer::setCurrent(nullptr);
        kv::Paths::setBundleDirectory("");
        AppTest::TearDown();
    }
};

// Each row compares one computed value with its fixed string. EXPECT_EQ, not ASSERT, lets every
// mismatch show in one run, each labelled by its item.
TEST_F(CryptographerTest, KnownAnswersMatchByteForByte) {
    auto client = knownkeys::clientCryptographer();
    sim::ServerCrypto server(knownkeys::serverScalar());
    auto x = kvtest::hex(knownkeys::kEcdhX);
    uint8_t digest[SHA_DIGEST_LENGTH];
    // The expected AES key is this SHA-1 digest cut to 16 bytes; the row "ECDH x gives the AES
    // key" checks that derivation apart from IOCryptographer.
    SHA1(x.data(), x.size(), digest);
    // The bundled server key resource; its first 66 characters are the compressed server point in
    // hex, which is 33 bytes.
    auto bundleKey = kv::files::read(kv::Bundle::pathForResource("key.ecc", "secret"));
    ASSERT_TRUE(bundleKey);

    struct Row {
        const char* item;
        std::function<std::string()> actual;
        std::string expected;
    } rows[] = {
        {"client point, compressed", [&] { return toHex(*kv::base64::decode(client->ClientPublicKey()), true); },
         knownkeys::kClientPointHex},
        {"ClientPublicKey", [&] { return client->ClientPublicKey(); }, knownkeys::kClientPublicKey},
        {"server point (simulator)", [&] { return server.publicKeyHex(); }, knownkeys::kServerPointHex},
        {"server point (bundle key.ecc)", [&] { return bundleKey->substr(0, 66); }, knownkeys::kServerPointHex},
        {"ECDH x gives the AES key", [&] { return toHex(kv::Bytes(digest, digest + 16), false); }, knownkeys::kAesKey},
        {"AES key (client)", [&] { return toHex(client->SymmetricKey(), false); }, knownkeys::kAesKey},
        {"AES key (simulator)",
         [&] { return toHex(server.keyForClient(knownkeys::kClientPublicKey).value_or(kv::Bytes{}), false); },
         knownkeys::kAesKey},
        {"0 0 login u p US + padding space", [&] { return client->asStringEncryptString("0 0 login u p US "); },
         "bY/qdhn6Vsnki42m7LalIqsaZZKd8RzDsRQ457Ud0GQ="},
        {"0 0 acc L=Language", [&] { return client->asStringEncryptString("0 0 acc L=Language"); },
         "ZJILpUYuZfjYXXJ6HxJrtde2NF9h7bRX6WcMN+HWMws="},
        {"single space", [&] { return client->asStringEncryptString(" "); }, "mWv13BOJUraiV5ofFa/Y9A=="},
        {"raw empty plaintext",
         [&] {
             // Encrypts zero bytes with the client key. PKCS#7 still adds one whole block of
             // padding, so the result is 16 bytes, or 24 Base64 characters.
             return IOCryptographer::asStringEncodeBase64Data(
                 IOCryptographer::processData(kv::Bytes{}, client->SymmetricKey(), IOCipherOperation::Encrypt,
                                              IOCipherOptions::CBCWithPKCS7Padding));
         },
         "XYgie2IEkMkaITiKPvTnkw=="},
    };
    for (auto& row : rows) EXPECT_EQ(row.actual(), row.expected) << row.item;
}

TEST_F(CryptographerTest, DecryptsWhatTheServerEncrypts) {
    auto client = knownkeys::clientCryptographer();
    kv::Bytes answer = {0x00, 0x01, 0x02, 0xFF};
    // The simulator encrypts with the known AES key, which the client must have derived on its
    // own.
    auto cipher = sim::ServerCrypto::encrypt(kvtest::hex(knownkeys::kAesKey), answer);
    EXPECT_EQ(client->asDataDecryptString(cipher), answer);
    // The answer is decrypted in the cipher text's own buffer: every length
    // comes back whole, the last block's padding taken off, up to a long
    // answer's megabytes.
    for (size_t length : {size_t(1), size_t(15), size_t(16), size_t(17), size_t(4099), size_t(3 << 20) + 5}) {
        // The lengths 15, 16 and 17 sit on either side of one AES block; at 16 the padding is a
        // whole extra block.
        kv::Bytes plain(length);
        // Each byte depends on its index and on the length, so every length has different text: at
        // length 15, byte 1 is 31 + 15 = 46.
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 31 + length);
        cipher = sim::ServerCrypto::encrypt(kvtest::hex(knownkeys::kAesKey), plain);
        EXPECT_EQ(client->asDataDecryptString(cipher), plain) << length;
        // The answer's road: the text's own buffer takes the same bytes.
        std::string road = cipher;
        // decryptInPlace replaces the string's contents with the plain bytes.
        client->decryptInPlace(road);
        EXPECT_EQ(road, std::string(plain.begin(), plain.end())) << length;
        // And the encryption, in the plain text's buffer, is the server's.
        const std::string text(plain.begin(), plain.end());
        // The client's encryption of the same text must give exactly the server's cipher text.
        EXPECT_EQ(client->asStringEncryptString(text), cipher) << length;
    }
}

TEST_F(CryptographerTest, GeneratedKeyIsACompressedPointAndAgreesWithTheServer) {
    auto client = IOCryptographer::Current();
    // Current returns the same object on each call.
    EXPECT_EQ(IOCryptographer::Current(), client);  // one per process
    // 44 Base64 characters decode to 33 bytes: a compressed point whose first byte is 2 or 3.
    ASSERT_EQ(client->ClientPublicKey().size(), 44u);
    auto point = kv::base64::decode(client->ClientPublicKey());
    ASSERT_TRUE(point);
    ASSERT_EQ(point->size(), 33u);
    EXPECT_TRUE((*point)[0] == 2 || (*point)[0] == 3);
    // The client public key is written to the log.
    EXPECT_TRUE(log_.contains("client-public-key:" + client->ClientPublicKey()));

    sim::ServerCrypto server(knownkeys::serverScalar());
    // The simulator, using its own scalar, derives the same AES key from the client's public key
    // as the client did.
    EXPECT_EQ(server.keyForClient(client->ClientPublicKey()), client->SymmetricKey());
}

// Empty text is logged and still gives one padding block: 16 bytes, or 24 Base64 characters, which
// decrypt to nothing.
TEST_F(CryptographerTest, EncryptingEmptyTextLogsAndGivesOneBlock) {
    auto client = knownkeys::clientCryptographer();
    auto cipher = client->asStringEncryptString("");
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_TRUE(log_.contains("Empty data passed in."));
    EXPECT_TRUE(client->asDataDecryptString(cipher).empty());
}

// Each bad input throws IOCryptographerDecryption on both roads, so no partial plain text is
// returned.
TEST_F(CryptographerTest, UndecryptableAnswersRaiseInsteadOfGivingPartialPlaintext) {
    auto client = knownkeys::clientCryptographer();
    auto good = *kv::base64::decode(client->asStringEncryptString("0123456789abcdefXYZ"));
    auto badPadding = good;
    // Changing the last cipher byte scrambles the last decrypted block, so its padding no longer
    // checks out.
    badPadding.back() ^= 0x01;
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"bad PKCS#7 padding", kv::base64::encode(badPadding), "Problem with encipherment ccStatus == "},
        {"not whole blocks", kv::base64::encode(kv::Bytes(good.begin(), good.begin() + 20)), nullptr},
        {"empty", "", "Empty data passed in."},
        {"not Base64", "not*base64", "PlainText object cannot be nil."},
        {"single trailing character",
         "QUJD"
         "R",
         "PlainText object cannot be nil."},
    };
    // Both roads: a copy of the text's bytes, and the text's own buffer.
    const std::function<void(const std::string&)> roads[] = {
        [&](const std::string& text) { client->asDataDecryptString(text); },
        [&](const std::string& text) {
            std::string road = text;
            client->decryptInPlace(road);
        },
    };
    // The log is cleared before each case, so an expected message can only come from that case.
    for (const auto& road : roads) {
        for (auto& c : cases) {
            log_.clear();
            try {
                road(c.text);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const kv::Exception& e) {
                EXPECT_EQ(e.name(), "IOCryptographerDecryption") << c.what;
            }
            if (c.logged) {
                EXPECT_TRUE(log_.contains(c.logged)) << c.what;
            }
        }
    }
}

// Two attempts in a row each fail as a failed key derivation does: named
// "IOCryptographer", with no reason, and nothing kept between them.
void expectTwoAttemptsFail() {
    // Two tries in a row show the failure is not kept: each call tries again and fails the same
    // way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            IOCryptographer::Current();
            ADD_FAILURE() << "no error on attempt " << attempt;
        } catch (const kv::Exception& e) {
            EXPECT_EQ(e.name(), "IOCryptographer");
            EXPECT_EQ(e.reason(), "");
        }
    }
}

TEST_F(CryptographerTest, MissingOrBadServerKeyFailsEveryTime) {
    // A bundle folder with no key resource in it.
    std::string emptyBundle = kv::files::join(dataRoot_, "bundle");
    ASSERT_TRUE(kv::files::createDirectories(emptyBundle));
    kv::Paths::setBundleDirectory(emptyBundle);
    // Drops any existing cryptographer so that Current derives the keys again.
    IOCryptographer::setCurrent(nullptr);
    expectTwoAttemptsFail();
    // A resource whose text stops being hexadecimal after the point still reads.
    ASSERT_TRUE(kv::files::writeAtomically(kv::files::join(emptyBundle, "key.ecc.secret"),
                                           std::string(knownkeys::kServerPointHex) + "\r\n# bank key\n"));
    // A trailing line break and a comment after the 66 hex characters are ignored.
    EXPECT_NO_THROW(IOCryptographer::Current());
    // The resource is read as UTF-8 text: bytes that are not UTF-8 make it unreadable.
    IOCryptographer::setCurrent(nullptr);
    ASSERT_TRUE(kv::files::writeAtomically(kv::files::join(emptyBundle, "key.ecc.secret"),
                                           std::string(knownkeys::kServerPointHex) + "\n\xff\xfe"));
    // Bytes that are not valid UTF-8 after the point make the resource unreadable, so Current
    // throws.
    EXPECT_THROW(IOCryptographer::Current(), kv::Exception);

    // Each of these server keys must be refused: empty, not hex, a lone prefix byte, or a point
    // initWithPrivateKey cannot use.
    const std::vector<std::string> badKeys = {"", "zz", "04", "02" + std::string(64, 'F'), "03D65A93977CAA3D1B08"};
    for (const auto& bad : badKeys) {
        EXPECT_THROW(IOCryptographer::initWithPrivateKey(knownkeys::clientScalar(), bad), kv::Exception) << bad;
    }
    // A client scalar of all zero bytes and one of all 0xFF bytes are both refused.
    EXPECT_THROW(IOCryptographer::initWithPrivateKey(kv::Bytes(32, 0), knownkeys::kServerPointHex), kv::Exception);
    EXPECT_THROW(IOCryptographer::initWithPrivateKey(kv::Bytes(32, 0xFF), knownkeys::kServerPointHex), kv::Exception);
}

// libcrypto is opened at the first sign-in request. When it cannot be, the
// cryptographer fails as any other failed key derivation does (and keeps
// nothing, so the next request tries again); the cipher logs its status.
TEST_F(CryptographerTest, ALibraryThatCannotBeOpenedFailsTheKeyDerivationUntilItCanBe) {
    // A path in a folder that is never created, so the library cannot be opened from it.
    const std::string missing = kv::files::join(dataRoot_, "missing/libcrypto.so.3");
    // Restores the default library file even if an assertion ends the test early.
    struct Restore {
        ~Restore() { kv::crypto::CryptoLibrary::useFile(kv::crypto::CryptoLibrary::defaultFile()); }
    } restore;
    kv::crypto::CryptoLibrary::useFile(missing);
    IOCryptographer::setCurrent(nullptr);
    expectTwoAttemptsFail();
    // Each failed attempt logs the missing path once, so it appears twice in all.
    EXPECT_EQ(log_.count(missing), 2u);
    const auto key = kvtest::hex(knownkeys::kAesKey);
    // Without the library, encryption returns empty output and logs the context status.
    EXPECT_TRUE(IOCryptographer::processData(kv::Bytes{'a'}, key, IOCipherOperation::Encrypt,
                                             IOCipherOptions::CBCWithPKCS7Padding)
                    .empty());
    EXPECT_TRUE(log_.contains("Problem creating the context, ccStatus == -4305."));
    // Decryption throws instead of returning empty output.
    try {
        IOCryptographer::processData(kv::Bytes(16, 1), key, IOCipherOperation::Decrypt,
                                     IOCipherOptions::CBCWithPKCS7Padding);
        ADD_FAILURE() << "an answer was decrypted without a cipher";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "IOCryptographerDecryption");
    }

    // Once the default file is restored, the next Current() succeeds, since nothing was kept from
    // the failures, and "hello" round-trips.
    kv::crypto::CryptoLibrary::useFile(kv::crypto::CryptoLibrary::defaultFile());
    auto cryptographer = IOCryptographer::Current();
    ASSERT_TRUE(cryptographer);
    EXPECT_EQ(cryptographer->ClientPublicKey().size(), 44u);
    EXPECT_EQ(cryptographer->asDataDecryptString(cryptographer->asStringEncryptString("hello")),
              kv::Bytes({'h', 'e', 'l', 'l', 'o'}));
}

}  // namespace
