/*
 * Builds a transfer-limit record three ways (a no-value record, one read back from its registry
 * text, or one taken from a server answer) and writes a record out as the text the reader accepts.
 * The writer joins the code, four decimal amounts and fixed-format seconds with "|"; the reader
 * needs exactly those six fields, ignores the first and rejects the whole value when any number
 * fails to read. Table lists the six properties by name, with no table behind them.
 */
#include "src/Core/ObjectModel/OMTransferTransactionConstraints.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "j2c/DataObjects/DOTransferConstraint.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// Splits at every '|' and keeps empty fields: "a||b" gives three fields, "" gives one empty field,
// and a trailing bar adds an empty last field.
std::vector<std::string_view> fieldsOf(std::string_view value) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t bar = value.find('|', start);
        // For the last field npos takes the rest of the text.
        out.push_back(value.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

std::optional<double> doubleOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12.5x" and "" both give none, as does text with leading
    // blanks.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The names given here are the keys valueForKey users read the properties by.
const OMEntityTable& OMTransferTransactionConstraints::Table() {
    using T = OMTransferTransactionConstraints;
    // No table and no repository: memory-only properties, read by name.
    static const OMEntityTable table("",
                                     {
                                         OMColumns::memory<&T::TransferType>("TransferType"),
                                         OMColumns::memory<&T::TransferMinAmount>("TransferMinAmount"),
                                         OMColumns::memory<&T::TransferMaxAmount>("TransferMaxAmount"),
                                         OMColumns::memory<&T::MaxAmountParJour>("MaxAmountParJour"),
                                         OMColumns::memory<&T::MaxAmountParMois>("MaxAmountParMois"),
                                         OMColumns::memory<&T::UpdatedAt>("UpdatedAt"),
                                     },
                                     nullptr);
    return table;
}

std::shared_ptr<OMTransferTransactionConstraints> OMTransferTransactionConstraints::initWithTransferType(
    int32_t transferType) {
    auto record = std::make_shared<OMTransferTransactionConstraints>();
    record->transferType_ = transferType;
    record->minAmount_ = DecimalExtender::defaulValue();
    record->maxAmount_ = DecimalExtender::defaulValue();
    record->perDay_ = DecimalExtender::defaulValue();
    record->perMonth_ = DecimalExtender::defaulValue();
    record->updatedAt_ = DateExtender::defaultValue();
    return record;
}

std::shared_ptr<OMTransferTransactionConstraints> OMTransferTransactionConstraints::initWithStringAndTransferType(
    const std::string& value, int32_t transferType) {
    const auto fields = fieldsOf(value);
    // Any other count rejects the whole value, for instance an amount text holding a '|'.
    if (fields.size() != 6) return nullptr;
    // fields[0], the code, is never read; the kind comes from the caller's key.
    const auto min = kv::Decimal::parse(fields[1]);
    const auto max = kv::Decimal::parse(fields[2]);
    const auto perDay = kv::Decimal::parse(fields[3]);
    const auto perMonth = kv::Decimal::parse(fields[4]);
    const auto seconds = doubleOf(fields[5]);
    // One unreadable number rejects the record rather than leaving some fields at the no-value
    // default.
    if (!min || !max || !perDay || !perMonth || !seconds) return nullptr;
    auto record = std::make_shared<OMTransferTransactionConstraints>();
    record->transferType_ = transferType;
    record->minAmount_ = *min;
    record->maxAmount_ = *max;
    record->perDay_ = *perDay;
    record->perMonth_ = *perMonth;
    // The seconds are read as seconds since 1970, as registryValueWithCode writes them.
    record->updatedAt_ = kv::Date(*seconds);
    return record;
}

std::shared_ptr<OMTransferTransactionConstraints> OMTransferTransactionConstraints::initWithDataObjectAndTransferType(
    const DOTransferConstraint& object, int32_t transferType) {
    auto record = std::make_shared<OMTransferTransactionConstraints>();
    record->transferType_ = transferType;
    // The answer's doubles become decimals; the amounts left for today and for this month fill the
    // per-day and per-month fields.
    record->minAmount_ = kv::Decimal::fromDouble(object.getMinTransferAmount());
    record->maxAmount_ = kv::Decimal::fromDouble(object.getMaxTransferAmount());
    record->perDay_ = kv::Decimal::fromDouble(object.getRemainingToday());
    record->perMonth_ = kv::Decimal::fromDouble(object.getRemainingThisMonth());
    // The time is when the answer is taken over, not a time the server gives.
    record->updatedAt_ = DateExtender::now();
    return record;
}

std::string OMTransferTransactionConstraints::registryValueWithCode(const std::string& code) const {
    // The shortest fixed text that reads back as the same double.
    char seconds[64];
    // Fixed format with no precision writes the shortest text that reads back to the same double:
    // 12.25 gives "12.25", never an exponent, which doubleOf would also read.
    const auto result =
        std::to_chars(seconds, seconds + sizeof seconds, updatedAt_.timeIntervalSince1970(), std::chars_format::fixed);
    const std::string secondsText(seconds, result.ptr);
    // The field order matches fields[1] to fields[5] in initWithStringAndTransferType.
    return code + "|" + minAmount_.toString() + "|" + maxAmount_.toString() + "|" + perDay_.toString() + "|" +
           perMonth_.toString() + "|" + secondsText;
}
