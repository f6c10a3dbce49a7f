/*
 * Holds the fields that interest and loan plans share, their seven storage columns, and the
 * filling of a plan from one answer element.
 */
#include "src/Core/ObjectModel/OMPlan.h"

#include "halvik/Extenders/Extender.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

// A new plan starts from the default decimal and the default date, and with no currency.
OMPlan::OMPlan() : rate_(DecimalExtender::defaulValue()), updatedAt_(DateExtender::defaultValue()) {}

void OMPlan::setName(const std::string& name) {
    // Assigns only when Extender::equalsWith finds the texts different; otherwise the current text
    // stays.
    if (!Extender::equalsWith(name_, name)) name_ = name;
}

void OMPlan::setCode(const std::string& code) {
    if (!Extender::equalsWith(code_, code)) code_ = code;
}

void OMPlan::setRate(const kv::Decimal& rate) { rate_ = rate; }

void OMPlan::setDescription(const std::string& description) {
    if (!Extender::equalsWith(description_, description)) description_ = description;
}

void OMPlan::setCurrency(const OMCurrencyPtr& currency) {
    // A null currency is ignored, so this setter never clears a currency that is already set.
    if (currency) currency_ = currency;
}

void OMPlan::setUpdatedAt(kv::Date date) { updatedAt_ = date; }

std::vector<OMColumn> OMPlan::planColumns() {
    return {
        OMColumns::id(),
        OMColumns::text<&OMPlan::Name, &OMPlan::setName>("name", "Name"),
        OMColumns::text<&OMPlan::Code, &OMPlan::setCode>("code", "Code"),
        OMColumns::amount<&OMPlan::Rate, &OMPlan::setRate>("rate", "Rate"),
        OMColumns::text<&OMPlan::Description, &OMPlan::setDescription>("description", "Description"),
        OMColumns::reference<&OMPlan::Currency, &OMPlan::setCurrency>("currencyid", "Currency", DTTables::Currencys),
        OMColumns::date<&OMPlan::UpdatedAt, &OMPlan::setUpdatedAt>("updatedat", "UpdatedAt"),
    };
}

void OMPlan::fillFromAnswer(const std::optional<std::string>& title, const std::string& code,
                            const std::optional<double>& rate, const std::optional<std::string>& description,
                            const std::optional<std::string>& currencyCode) {
    name_ = title.value_or("");
    code_ = code;
    // A missing rate gives 0; the double goes through kv::Decimal::fromDouble.
    rate_ = kv::Decimal::fromDouble(rate.value_or(0));
    description_ = description.value_or("");
    // A plan in dollars is a dollar plan: its rate means nothing in rials.
    currency_ = currencyCode && !currencyCode->empty() ? OMLinks::bySign<OMCurrency>(DTTables::Currencys, *currencyCode)
                                                       : nullptr;
    // Runs after either lookup fails, so a missing, empty or unknown code ends in the same "IRR"
    // lookup. If that lookup also finds nothing, currency_ stays empty.
    if (!currency_) currency_ = OMLinks::bySign<OMCurrency>(DTTables::Currencys, "IRR");
    // Records when the answer was applied, not a date taken from the answer.
    updatedAt_ = DateExtender::now();
}
