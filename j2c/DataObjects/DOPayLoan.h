/*
 * Holds a loan payment result as five kv::Value fields, each read back as an optional. The price
 * and the request id are boxed on write.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOServiceConstraint.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to a loan instalment payment and to its confirmation.
class DOPayLoan : public DOServiceConstraint {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getDocumentNumber() const { return textOf(documentNumber_); }
    std::optional<std::string> getDocumentTitle() const { return textOf(documentTitle_); }
    std::optional<std::string> getLoanNumber() const { return textOf(loanNumber_); }
    // realOf reads the Boxed Float64 price into an optional double.
    std::optional<double> getPrice() const { return realOf(price_); }
    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }

    // The document and loan texts are moved in as raw kv::Value.
    void setDocumentNumber(kv::Value v) { documentNumber_ = std::move(v); }
    void setDocumentTitle(kv::Value v) { documentTitle_ = std::move(v); }
    void setLoanNumber(kv::Value v) { loanNumber_ = std::move(v); }
    void setPrice(std::optional<double> v) { price_ = boxReal(v); }
    // Width 64 matches the Int64 wire kind for requestId.
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }

private:
    kv::Value documentNumber_;
    kv::Value documentTitle_;
    kv::Value loanNumber_;
    kv::Value price_;
    kv::Value requestId_;
};
