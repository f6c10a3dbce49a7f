/*
 * Builds the currency table mapping, the name and code setters, and the display texts. The table
 * is built once and shared by every currency. IsSupported appears only as a memory property, so it
 * is never read from or written to a column. Loading this file also registers the currency
 * repository for Currencys, so entities that link to a currency can resolve it.
 */
#include "src/Core/ObjectModel/OMCurrency.h"

#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"

namespace {

// Accounts, plans and rates link to their currency.
const bool linked = OMLinks::provideRepository<OMCurrency, OMCurrencyRepository>(DTTables::Currencys);

}  // namespace

const OMEntityTable& OMCurrency::Table() {
    // A function-local static, built on the first call. The last argument answers the repository
    // that holds the currencies.
    static const OMEntityTable table(
        DTTables::Currencys,
        {
            OMColumns::id(),
            OMColumns::text<&OMCurrency::Name, &OMCurrency::setName>("name", "Name"),
            OMColumns::text<&OMCurrency::Code, &OMCurrency::setCode>("code", "Code"),
            OMColumns::text<&OMCurrency::Description, &OMCurrency::setDescription>("description", "Description"),
            OMColumns::boolean<&OMCurrency::IsPreferred, &OMCurrency::setPreferred>("ispreferred", "IsPreferred"),
            OMColumns::memory<&OMCurrency::IsSupported>("IsSupported"),
        },
        [] { return OMCurrencyRepository::Current(); });
    return table;
}

void OMCurrency::setName(const std::string& name) {
    // The field is assigned only when Extender::equalsWith finds the old and new names different.
    // setCode follows the same rule.
    if (!Extender::equalsWith(name_, name)) name_ = name;
}

void OMCurrency::setCode(const std::string& code) {
    if (!Extender::equalsWith(code_, code)) code_ = code;
}

// Unlike toString, which always answers the code, this switches between the Persian and English
// names with the interface language.
std::string OMCurrency::asString() const { return Extender::isPersianInterface() ? description_ : name_; }

std::string OMCurrency::asStringWithArgs(const kv::Value& args) const {
    if (!args.isDictionary()) return asString();
    const auto* locale = args["Locale"].text();
    // A dictionary with no "Locale" text, or with any other locale, answers the code rather than
    // the English name.
    return locale && *locale == "Persian" ? description_ : code_;
}
