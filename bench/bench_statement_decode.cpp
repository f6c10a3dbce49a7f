// Decoding a deposit-statement answer of 10,000 lines (and 1k and 100k, to
// show the growth), as the session does:
// Base64, AES decryption, then the tagged-value decode into data objects;
// beside it the Base64 and AES of the same bytes alone, the yardstick.
// Goals: the whole road under 2 ms; the decode alone at least 800 MB/s.
//
// Every bytes/s figure here counts the decrypted answer's bytes, so the rows
// compare: "DecodeAlone" is the decode's own rate, "Base64Alone" and
// "AesAlone" its anchors, and Base64Alone + AesAlone is "DecryptOnly".
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/INSerializer.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Log.h"
#include "sim/wire/WireWriter.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"

namespace {

std::shared_ptr<IOCryptographer> cryptographer() {
    kv::setLogEcho(false);
    static auto made = IOCryptographer::initWithPrivateKey(
        kv::Bytes(32, 0x11), "03D65A93977CAA3D1B081852FF57A79E465F1660577304BAEAD505DD3A48589CF3");
    return made;
}

// The decrypted answer: 10,000 lines with amounts, balances, dates and a
// Persian or English description each.
const kv::Bytes& plainAnswer(int count) {
    static std::map<int, kv::Bytes> made;
    kv::Bytes& bytes = made[count];
    if (bytes.empty())
        bytes = [count] {
            auto answer = std::make_shared<DODepositStatements>();
            answer->setSuccess(true);
            answer->setFail(false);
            answer->setConfirm(false);
            answer->setDepositNumber("0101-4455667-1");
            answer->setPermission(true);
            std::vector<std::shared_ptr<DODepositStatement>> lines;
            double balance = 250000000;
            for (int i = 0; i < count; ++i) {
                auto line = std::make_shared<DODepositStatement>();
                double change = (i % 3 == 0 ? -1 : 1) * (10000.0 + (i * 7919) % 900000);
                balance += change;
                line->setBalance(change);
                line->setAvailableBalance(balance);
                line->setTransactionDate(kv::Date(1700000000.0 + i * 3600.0));
                line->setDescription(i % 2 ? std::string("برداشت از خودپرداز شعبه مرکزی ") + std::to_string(i)
                                           : std::string("Transfer to deposit 0202-") + std::to_string(i));
                lines.push_back(line);
            }
            answer->setStatements(lines);
            return sim::WireWriter::answer(*answer);
        }();
    return bytes;
}

std::string answerText(int lines) {
    auto crypto = cryptographer();
    auto cipher = kv::crypto::crypt(kv::crypto::Operation::Encrypt, crypto->SymmetricKey(), plainAnswer(lines).data(),
                                    plainAnswer(lines).size());
    return kv::base64::encode(cipher.data);
}

size_t linesOf(const std::shared_ptr<DOBase>& answer) {
    auto statements = DOBase::cast<DODepositStatements>(answer);
    return statements ? statements->getStatements().size() : 0;
}

void BM_StatementAnswer_DecryptAndDecode(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto crypto = cryptographer();
    std::string text = answerText(count);
    for (auto _ : state) {
        kv::Bytes plain = crypto->asDataDecryptString(text);
        auto answer = INSerializer::decodeAnswer(plain);
        if (linesOf(answer) != static_cast<size_t>(count)) state.SkipWithError("the answer did not decode whole");
        benchmark::DoNotOptimize(answer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainAnswer(count).size()));
    state.counters["text_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_StatementAnswer_DecryptAndDecode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StatementAnswer_DecryptOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto crypto = cryptographer();
    std::string text = answerText(count);
    for (auto _ : state) {
        kv::Bytes plain = crypto->asDataDecryptString(text);
        if (plain.size() != plainAnswer(count).size()) state.SkipWithError("the answer did not decrypt whole");
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainAnswer(count).size()));
}
BENCHMARK(BM_StatementAnswer_DecryptOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The anchors of the decode, on the same answer: Base64 of its text alone,
void BM_StatementAnswer_Base64Alone(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text = answerText(count);
    for (auto _ : state) {
        auto cipher = kv::base64::decode(text);
        if (!cipher) {
            state.SkipWithError("the text is no Base64");
            break;
        }
        benchmark::DoNotOptimize(cipher->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainAnswer(count).size()));
}
BENCHMARK(BM_StatementAnswer_Base64Alone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// and AES of its cipher text alone.
void BM_StatementAnswer_AesAlone(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const kv::Bytes key = cryptographer()->SymmetricKey();
    const kv::Bytes cipher = *kv::base64::decode(answerText(count));
    for (auto _ : state) {
        auto plain = kv::crypto::crypt(kv::crypto::Operation::Decrypt, key, cipher.data(), cipher.size());
        if (plain.data.size() != plainAnswer(count).size()) state.SkipWithError("the answer did not decrypt whole");
        benchmark::DoNotOptimize(plain.data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainAnswer(count).size()));
}
BENCHMARK(BM_StatementAnswer_AesAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The decode alone, from the decrypted bytes to data objects (the
// answer's release included, as each decode's own).
void BM_StatementAnswer_DecodeAlone(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const kv::Bytes& plain = plainAnswer(count);
    for (auto _ : state) {
        auto answer = INSerializer::decodeAnswer(plain);
        if (linesOf(answer) != static_cast<size_t>(count)) state.SkipWithError("the answer did not decode whole");
        benchmark::DoNotOptimize(answer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
    state.counters["answer_kB"] = static_cast<double>(plain.size()) / 1024.0;
}
BENCHMARK(BM_StatementAnswer_DecodeAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
