// Decoding a deposit-statement answer of 10,000 lines (and 1k and 100k, to
// show the growth), as the session does: Base64 and AES decryption in the
// answer text's own buffer, then the tagged-value decode into data objects;
// beside it the Base64 and AES of the same bytes alone, the yardstick.
// Goals: the whole road under 2 ms; the decode alone at least 800 MB/s.
//
// Every bytes/s figure here counts the decrypted answer's bytes, so the rows
// compare: "DecodeAlone" is the decode's own rate, "Base64Alone" and
// "AesAlone" its anchors, and Base64Alone + AesAlone is "DecryptOnly".
//
// "FirstInFreshProcess" runs first: the whole road once, in a process of its
// own that has decrypted and decoded only a small answer (100 lines) before,
// as the customer's first long statement meets it, beside the warm loop of
// "DecryptAndDecode". The answer's text is written by another process, so
// that neither the measuring process nor the one it is forked from has held
// a long answer before. Seven processes give min, median and max; the 100k
// row also gives its median against the 10k row's. Goals: 10k under 2 ms,
// and linear growth (100k about ten times 10k).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchChild.h"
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

// The answer's road as the session takes it: the text's own buffer takes the
// cipher bytes and then the decrypted answer, which is decoded from there.
std::shared_ptr<DOBase> decryptAndDecode(const IOCryptographer& crypto, std::string& text) {
    crypto.decryptInPlace(text);
    return INSerializer::decodeAnswer(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Milliseconds on the wall clock and of the thread's processor time; below
// zero when the measuring process failed.
struct Took {
    double wall = -1;
    double cpu = -1;
};

double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

using benchsupport::inChild;

// The text of an answer of `lines` lines in a file, written by a child (once).
const std::string& answerFile(int lines) {
    static std::map<int, std::string> files;
    std::string& path = files[lines];
    if (path.empty()) {
        const std::string made = (std::filesystem::temp_directory_path() /
                                  ("kelvad-bench-answer-" + std::to_string(getpid()) + "-" + std::to_string(lines)))
                                     .string();
        const Took ok = inChild([&] {
            std::ofstream out(made, std::ios::binary);
            out << answerText(lines);
            return out.good() ? Took{1, 1} : Took{};
        });
        if (ok.wall > 0) path = made;
    }
    return path;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One fresh process: the small answer first, then the long one timed, up to
// the decoded answer.
Took firstDecode(int lines) {
    const std::string& small = answerFile(100);
    const std::string& big = answerFile(lines);
    if (small.empty() || big.empty()) return {};
    return inChild([&] {
        auto crypto = cryptographer();
        std::string warm = readAll(small);
        if (linesOf(decryptAndDecode(*crypto, warm)) != 100) return Took{};
        std::string text = readAll(big);
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadMs();
        auto answer = decryptAndDecode(*crypto, text);
        const Took took{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                        threadMs() - cpu};
        return linesOf(answer) == static_cast<size_t>(lines) ? took : Took{};
    });
}

void BM_StatementAnswer_FirstInFreshProcess(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    static std::map<int, double> medians;
    std::vector<double> took, cpu;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const Took one = firstDecode(count);
            if (one.wall < 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            took.push_back(one.wall);
            cpu.push_back(one.cpu);
        }
        std::sort(took.begin(), took.end());
        std::sort(cpu.begin(), cpu.end());
        state.SetIterationTime(took[took.size() / 2] / 1000);
    }
    const double median = took[took.size() / 2];
    medians[count] = median;
    state.counters["first_min_ms"] = took.front();
    state.counters["first_med_ms"] = median;
    state.counters["first_max_ms"] = took.back();
    state.counters["first_cpu_min_ms"] = cpu.front();
    state.counters["first_cpu_med_ms"] = cpu[cpu.size() / 2];
    if (count > 10000 && medians.count(10000))
        state.counters["x_10k"] = median / medians[10000];  // linear: count / 10000
    state.counters["goal_10k_ms"] = 2;
    std::error_code ec;
    std::filesystem::remove(answerFile(count), ec);
    if (count == 100000) std::filesystem::remove(answerFile(100), ec);  // the last row
}
BENCHMARK(BM_StatementAnswer_FirstInFreshProcess)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StatementAnswer_DecryptAndDecode(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto crypto = cryptographer();
    const std::string text = answerText(count);
    std::string road;
    for (auto _ : state) {
        // The road uses its text up: each turn starts from a fresh copy, not timed.
        state.PauseTiming();
        road = text;
        state.ResumeTiming();
        auto answer = decryptAndDecode(*crypto, road);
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
