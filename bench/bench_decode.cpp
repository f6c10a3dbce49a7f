// Decoding an answer that carries a list of 10,000 statement-like records
// (the shape of a deposit statement: two amounts, a date and a Persian
// description), from decrypted bytes to data objects. Reports bytes/s.
// Goal: at least 800 MB/s, beside AES and Base64 of the same bytes (bench_crypto).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOList.h"
#include "j2c/INInstantiator.h"
#include "j2c/INSerializer.h"
#include "j2c/IOSerializer.h"
#include "sim/wire/WireWriter.h"

namespace {

// Each entry names a key, its wire type, how the value is held and the member that holds it; 20 is
// this class's serial id.
class BenchStatement : public DOBase {
public:
    static const DOClass& Class() {
        static const DOClass c(
            "BenchStatement", 20, &DOBase::Class(), DOClass::factory<BenchStatement>,
            {
                {"balance", DOWire::Float64, DOHeld::Boxed, &BenchStatement::balance_},
                {"availableBalance", DOWire::Float64, DOHeld::Boxed, &BenchStatement::availableBalance_},
                {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &BenchStatement::transactionDate_},
                {"description", DOWire::Value, DOHeld::Text, &BenchStatement::description_},
            });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    kv::Value balance_, availableBalance_, transactionDate_, description_;
};

// The answer class, id 21, which the table in BM_DecodeStatementAnswer maps to its name; its
// statements arrive as a framed list whose items are built from BenchStatement::Class.
class BenchStatements : public DOGeneral {
public:
    static const DOClass& Class() {
        static const DOClass c(
            "BenchStatements", 21, &DOGeneral::Class(), DOClass::factory<BenchStatements>,
            {
                {"depositNumber", DOWire::Value, DOHeld::Text, &BenchStatements::depositNumber_},
                {"permission", DOWire::Bool, DOHeld::SharedBox, &BenchStatements::permission_},
                {"statements", DOWire::FramedList, DOHeld::List, &BenchStatements::statements_, &BenchStatement::Class},
            });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }
    // A typed view over statements_, used to count the decoded records.
    DOList<BenchStatement> getStatements() const { return DOList<BenchStatement>(statements_); }
    kv::Value depositNumber_, permission_, statements_;
};

class BenchInstantiator : public INInstantiator {
public:
    // Only the answer's own class is made here; any other name is passed on to IOSerializer's
    // instantiator.
    std::shared_ptr<DOBase> instantiateWithNSString(const std::string& name) override {
        if (name == "BenchStatements") return std::make_shared<BenchStatements>();
        return IOSerializer().instantiateWithNSString(name);
    }
};

// Odd records get a Persian description and even ones a Latin one, so both kinds of text are
// decoded; amounts are 64-bit reals and dates one minute apart. WireWriter encodes the answer into
// the bytes the decoder reads.
std::vector<uint8_t> statementAnswer(int records) {
    BenchStatements answer;
    answer.setSuccess(true);
    answer.setFail(false);
    answer.setConfirm(false);
    answer.setValueForKey("depositNumber", "0101-850-1234567-1");
    answer.setValueForKey("permission", true);
    kv::Array items;
    for (int i = 0; i < records; ++i) {
        auto s = std::make_shared<BenchStatement>();
        s->setValueForKey("balance", kv::Value::real(-1250000.0 - i, 64));
        s->setValueForKey("availableBalance", kv::Value::real(98765432.0 + i, 64));
        s->setValueForKey("transactionDate", kv::Value(kv::Date(1700000000.0 + i * 60)));
        s->setValueForKey("description", i % 2 ? "برداشت از طریق خودپرداز شعبه مرکزی " + std::to_string(i)
                                               : "Transfer to 0101-850-7654321-2 ref " + std::to_string(i));
        items.push_back(kv::Value(s));
    }
    answer.setValueForKey("statements", kv::Value(items));
    return sim::WireWriter::answer(answer);
}

void BM_DecodeStatementAnswer(benchmark::State& state) {
    const std::vector<uint8_t> bytes = statementAnswer(static_cast<int>(state.range(0)));
    // Maps serial id 21 to the name BenchInstantiator answers with a BenchStatements.
    const DOSerialVersionIdTable table = {{21, "BenchStatements"}};
    // Set once, before timing; the instantiator is shared by every decode that follows.
    INSerializer::setInstantiatorWithINInstantiator(std::make_shared<BenchInstantiator>());
    for (auto _ : state) {
        auto answer = INSerializer::decodeAnswerWithHashtable(bytes.data(), bytes.size(), table);
        benchmark::DoNotOptimize(answer);
        // The record count is checked inside the timed loop, so its cost is part of each decode's
        // time.
        if (DOBase::cast<BenchStatements>(answer)->getStatements().size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("wrong record count");
        }
    }
    // The rate counts the encoded answer's bytes, and answer_bytes reports their size beside it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["answer_bytes"] = static_cast<double>(bytes.size());
}

// Arg(10000) is the record count that state.range(0) answers.
BENCHMARK(BM_DecodeStatementAnswer)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
