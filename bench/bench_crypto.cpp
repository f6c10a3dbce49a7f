// Base64 + AES decryption of a 1 MiB answer, as the session does for every
// answer. Goal: at least 500 MB/s of plaintext.
#include <benchmark/benchmark.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Log.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"

namespace {

// 1 << 20 is 1,048,576 bytes of plaintext; each benchmark below reports iterations times this, so
// its rate counts plaintext bytes and not the longer Base64 text it reads.
constexpr size_t kAnswerSize = 1 << 20;

// The static is built on the first call only, so every benchmark decrypts with the same
// cryptographer and symmetric key; log echo is turned off so the benchmark output carries no log
// lines.
std::shared_ptr<IOCryptographer> cryptographer() {
    kv::setLogEcho(false);
    static auto made = IOCryptographer::initWithPrivateKey(
        kv::Bytes(32, 0x11), "03D65A93977CAA3D1B081852FF57A79E465F1660577304BAEAD505DD3A48589CF3");
    return made;
}

std::string answerText(const kv::Bytes& key) {
    kv::Bytes plain(kAnswerSize);
    // A repeating byte pattern, i * 7 + 3 cut to eight bits: i = 1 gives 10, and i = 37 gives 262,
    // which wraps to 6.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
    // Encrypted under the cryptographer's own symmetric key, so that its decryption in the loops
    // reads this text back.
    auto cipher = kv::crypto::crypt(kv::crypto::Operation::Encrypt, key, plain.data(), plain.size());
    return kv::base64::encode(cipher.data);
}

// The whole path an answer takes, Base64 and then AES; the next two benchmarks time each half
// alone.
void BM_DecryptAnswer(benchmark::State& state) {
    auto crypto = cryptographer();
    std::string text = answerText(crypto->SymmetricKey());
    for (auto _ : state) {
        kv::Bytes plain = crypto->asDataDecryptString(text);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kAnswerSize);
}
BENCHMARK(BM_DecryptAnswer)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode(benchmark::State& state) {
    std::string text = answerText(cryptographer()->SymmetricKey());
    for (auto _ : state) {
        auto bytes = kv::base64::decode(text);
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kAnswerSize);
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMicrosecond);

void BM_AesDecrypt(benchmark::State& state) {
    auto key = cryptographer()->SymmetricKey();
    // Decoded once, before the loop, so that the loop times AES alone.
    auto cipher = *kv::base64::decode(answerText(key));
    for (auto _ : state) {
        auto out = kv::crypto::crypt(kv::crypto::Operation::Decrypt, key, cipher.data(), cipher.size());
        benchmark::DoNotOptimize(out.data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kAnswerSize);
}
BENCHMARK(BM_AesDecrypt)->Unit(benchmark::kMicrosecond);

}  // namespace
