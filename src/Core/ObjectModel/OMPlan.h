#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMEntity.h"

// What the bank's deposit interest plans and loan plans share: the same
// fields in the same seven columns, each kind in a table of its own.
class OMPlan : public OMEntity {
public:
    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    const std::string& Code() const { return code_; }
    void setCode(const std::string& code);
    kv::Decimal Rate() const { return rate_; }
    void setRate(const kv::Decimal& rate);
    const std::string& Description() const { return description_; }
    void setDescription(const std::string& description);
    // The plan's own currency where the answer names one the currency list
    // knows; the home currency otherwise.
    OMCurrencyPtr Currency() const { return currency_; }
    void setCurrency(const OMCurrencyPtr& currency);
    kv::Date UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date);

    std::string toString() const override { return code_; }

protected:
    // The columns of both plan tables, "_id" first.
    static std::vector<OMColumn> planColumns();
    // Title, code text, rate (0 when missing), description and currency code
    // of an answer element; UpdatedAt now. A code that is missing or that the
    // currency list lacks gives "IRR".
    void fillFromAnswer(const std::optional<std::string>& title, const std::string& code,
                        const std::optional<double>& rate, const std::optional<std::string>& description,
                        const std::optional<std::string>& currencyCode);

private:
    std::string name_;
    std::string code_;
    kv::Decimal rate_;
    std::string description_;
    OMCurrencyPtr currency_;
    kv::Date updatedAt_;

protected:
    OMPlan();
};
