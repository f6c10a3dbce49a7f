/*
 * Checks the Base64 codec and the block cipher that takes a 16-byte key and runs on libcrypto. The
 * Base64 cases cover padding, the standard alphabet, white space and '=' skipped anywhere,
 * rejected characters, and the in-place decoder agreeing with the copying one. The cipher cases
 * check that output grows to the next whole 16-byte block, that chunked CipherContext updates
 * match one crypt call, and that bad ciphertext gives DecodeError and a wrong key length
 * ParamError. The last test swaps the library file through CryptoLibrary::useFile, shows each
 * failed load reported on every call and tried again, then restores the default file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/CryptoLibrary.h"
#include "tests/support/TestSupport.h"

namespace {

using kv::crypto::Operation;

// A fixed 16-byte key; the encrypted results below are compared against outputs fixed for this
// key.
const std::vector<uint8_t> kKey = kvtest::hex("b628048f414afe9a606f6c97195bb2e4");

// The bytes of a string, used both for inputs and for expected outputs.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64Test, EncodesTheStandardAlphabetWithPadding) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},  // the standard alphabet, not the URL-safe one
    };
    // Each case runs both ways: encoding must give the exact text, and decoding that text must
    // give the bytes back.
    for (auto& c : cases) {
        EXPECT_EQ(kv::base64::encode(bytesOf(c.plain)), c.encoded) << c.plain;
        auto back = kv::base64::decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(*back, bytesOf(c.plain)) << c.encoded;
    }
}

TEST(Base64Test, DecodingSkipsWhiteSpaceAndPaddingWhereverTheyStand) {
    struct Case {
        std::string text;
        std::optional<std::string> plain;
    } cases[] = {
        {"Zm9v YmFy", "foobar"},
        {" Z\tm\n9\rv\vY\fm=F=y ", "foobar"},
        {"Zm=9vYg", "foob"},      // "=" in the middle is skipped too
        {"Zm9vYmE", "fooba"},     // a last group of three gives two bytes
        {"Zm9vY", std::nullopt},  // a last group of a single character
        {"Zm9v*mFy", std::nullopt},
        {"Zm9v-_", std::nullopt},        // URL-safe letters are outside the alphabet
        {"Zm9v\xc3\xa9", std::nullopt},  // not ASCII
        {"", ""},
        {"  ==\n", ""},
        // Unpadded and a multiple of sixteen characters long: sixteen at a
        // time would store sixteen bytes for the last block's twelve, past
        // the end of the bytes.
        {"Zm9vYmFyZm9vYmFy", "foobarfoobar"},
        {"Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFy", "foobarfoobarfoobarfoobar"},
        {"Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFy", "foobarfoobarfoobarfoobarfoobarfoobar"},
    };
    for (auto& c : cases) {
        auto got = kv::base64::decode(c.text);
        // The in-place form answers the same, in the text's own buffer.
        std::string inPlace = c.text;
        // The in-place decoder overwrites the string with the decoded bytes and returns whether it
        // succeeded.
        const bool decoded = kv::base64::decodeInPlace(inPlace);
        // A rejected text must make both decoders fail.
        if (!c.plain) {
            EXPECT_FALSE(got) << c.text;
            EXPECT_FALSE(decoded) << c.text;
        } else {
            ASSERT_TRUE(got) << c.text;
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.plain) << c.text;
            EXPECT_TRUE(decoded) << c.text;
            EXPECT_EQ(inPlace, *c.plain) << c.text;
        }
    }
}

TEST(Base64Test, LongTextRoundTrips) {
    std::vector<uint8_t> data(100003);
    // 131 is odd, so every run of 256 indices covers all byte values and the round trip is not of
    // one repeated byte.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + 7);
    auto text = kv::base64::encode(data);
    // Four characters for each started group of three bytes: 100003 bytes give 33335 groups, which
    // is 133340 characters.
    EXPECT_EQ(text.size(), (data.size() + 2) / 3 * 4);
    auto back = kv::base64::decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
    // In place, with white space among the groups (the bytes then trail the
    // characters not yet read by more than a group).
    for (size_t at : {size_t{7}, text.size() / 2, text.size() - 3}) text.insert(at, " \r\n");
    ASSERT_TRUE(kv::base64::decodeInPlace(text));
    EXPECT_EQ(text, std::string(data.begin(), data.end()));
}

TEST(CipherTest, EmptyPlaintextIsOneBlockOfPadding) {
    // A null pointer with zero length is accepted for encryption and still produces one padded
    // block.
    auto out = kv::crypto::crypt(Operation::Encrypt, kKey, nullptr, 0);
    EXPECT_EQ(out.status, kv::crypto::Success);
    EXPECT_EQ(kv::base64::encode(out.data), "XYgie2IEkMkaITiKPvTnkw==");
}

TEST(CipherTest, CipherTextLengthRoundsUpAndAddsAWholeBlockOnExactMultiples) {
    for (size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        std::vector<uint8_t> plain(length, 'a');
        auto enc = kv::crypto::crypt(Operation::Encrypt, kKey, plain.data(), plain.size());
        ASSERT_EQ(enc.status, kv::crypto::Success);
        // One block more than the whole blocks the plaintext fills: 15 bytes give 16, 16 give 32,
        // 17 give 32, and 1000 give 1008.
        EXPECT_EQ(enc.data.size(), (length / 16 + 1) * 16) << length;
        auto dec = kv::crypto::crypt(Operation::Decrypt, kKey, enc.data.data(), enc.data.size());
        ASSERT_EQ(dec.status, kv::crypto::Success);
        EXPECT_EQ(dec.data, plain);
    }
}

TEST(CipherTest, PiecewiseUpdatesGiveTheSameResultAsOnePass) {
    std::vector<uint8_t> plain(1000);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
    auto whole = kv::crypto::crypt(Operation::Encrypt, kKey, plain.data(), plain.size());
    for (auto op : {Operation::Encrypt, Operation::Decrypt}) {
        // Decryption is fed the one-pass ciphertext, so both directions are compared with
        // whole-buffer results.
        const auto& in = op == Operation::Encrypt ? plain : whole.data;
        std::unique_ptr<kv::crypto::CipherContext> ctx;
        ASSERT_EQ(kv::crypto::CipherContext::create(op, kKey.data(), kKey.size(), ctx), kv::crypto::Success);
        // The buffer is sized once for the whole input including the final step. Each update then
        // writes at offset total into the room that is left.
        std::vector<uint8_t> out(ctx->outputLength(in.size(), true));
        size_t total = 0;
        // Seven-byte chunks never line up with the 16-byte blocks, so the context has to carry
        // partial blocks between calls.
        for (size_t at = 0; at < in.size(); at += 7) {
            size_t n = std::min<size_t>(7, in.size() - at);
            size_t moved = 0;
            ASSERT_EQ(ctx->update(in.data() + at, n, out.data() + total, out.size() - total, &moved),
                      kv::crypto::Success);
            total += moved;
        }
        size_t moved = 0;
        ASSERT_EQ(ctx->final(out.data() + total, out.size() - total, &moved), kv::crypto::Success);
        // final writes what remains, and the buffer is cut to what was actually written.
        out.resize(total + moved);
        EXPECT_EQ(out, op == Operation::Encrypt ? whole.data : plain);
    }
}

TEST(CipherTest, DecryptionReportsBadInputInsteadOfPartialPlaintext) {
    auto good = kv::crypto::crypt(Operation::Encrypt, kKey, bytesOf("0123456789abcdefXYZ").data(), 19);
    // 19 bytes of plaintext need two blocks.
    ASSERT_EQ(good.data.size(), 32u);

    auto tampered = good.data;
    tampered.back() ^= 0x55;  // the padding no longer checks
    auto bad = kv::crypto::crypt(Operation::Decrypt, kKey, tampered.data(), tampered.size());
    EXPECT_EQ(bad.status, kv::crypto::DecodeError);
    EXPECT_LE(bad.data.size(), 16u);  // only what the update step produced

    // 20 bytes is not a whole number of blocks.
    auto truncated = kv::crypto::crypt(Operation::Decrypt, kKey, good.data.data(), 20);
    EXPECT_EQ(truncated.status, kv::crypto::DecodeError);

    // Unlike encryption, decrypting empty input is an error, because even empty plaintext encrypts
    // to one block.
    auto empty = kv::crypto::crypt(Operation::Decrypt, kKey, nullptr, 0);
    EXPECT_EQ(empty.status, kv::crypto::DecodeError);
}

TEST(CipherTest, KeyMustBeSixteenBytes) {
    std::vector<uint8_t> shortKey(15, 1), longKey(32, 1);
    // The key length is checked even when there is no input.
    EXPECT_EQ(kv::crypto::crypt(Operation::Encrypt, shortKey, nullptr, 0).status, kv::crypto::ParamError);
    EXPECT_EQ(kv::crypto::crypt(Operation::Encrypt, longKey, nullptr, 0).status, kv::crypto::ParamError);
}

// libcrypto is opened when the first cipher needs it. A file that cannot
// serve fails that cipher as unavailable, with the reason logged, never a
// crash; the next cipher tries the library again.
TEST(CipherTest, ACipherLibraryThatCannotBeOpenedFailsTheCipherAndIsTriedAgain) {
    // The process id keeps concurrent runs from sharing the folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kv-crypto-library-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string notAnObject = (folder / "libcrypto.so.3").string();
    // This file exists under the library's name but holds text.
    std::ofstream(notAnObject) << "not a shared object\n";
    struct Case {
        const char* what;
        std::string file;
    };
    // Three ways to fail: no file at the path, a file that is not a shared object, and a shared
    // object that loads but is not libcrypto.
    const Case cases[] = {
        {"missing", (folder / "missing" / "libcrypto.so.3").string()},
        {"not a shared object", notAnObject},
        {"another library", "libm.so.6"},
    };
    // The destructor puts the default file back even if the test leaves early, so later tests get
    // a working cipher.
    struct Restore {
        ~Restore() { kv::crypto::CryptoLibrary::useFile(kv::crypto::CryptoLibrary::defaultFile()); }
    } restore;
    const auto plain = bytesOf("0123456789abcdefXYZ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Opening the file directly fails, and the error names the file.
        EXPECT_EQ(kv::crypto::CryptoLibrary::open(c.file, error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;

        kv::LogCapture log;
        // The library is loaded at the next cipher, not by this call.
        kv::crypto::CryptoLibrary::useFile(c.file);
        for (auto op : {Operation::Encrypt, Operation::Decrypt}) {
            auto out = kv::crypto::crypt(op, kKey, plain.data(), 16);
            EXPECT_EQ(out.status, kv::crypto::Unavailable);
            EXPECT_TRUE(out.data.empty());
        }
        // Two cipher calls give two log lines, so a failed load is not remembered and each call
        // tries the file again.
        EXPECT_EQ(log.count(c.file), 2u);  // each attempt says which file failed
    }
    kv::crypto::CryptoLibrary::useFile(kv::crypto::CryptoLibrary::defaultFile());
    // With the default file restored, the same process loads libcrypto and gives the usual
    // empty-plaintext result, so the earlier failures left no lasting effect.
    auto again = kv::crypto::crypt(Operation::Encrypt, kKey, nullptr, 0);
    EXPECT_EQ(again.status, kv::crypto::Success);
    EXPECT_EQ(kv::base64::encode(again.data), "XYgie2IEkMkaITiKPvTnkw==");
    std::filesystem::remove_all(folder);
}

}  // namespace
