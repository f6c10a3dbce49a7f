#include "src/Core/Data/DTTables.h"

#include <algorithm>

namespace DTTables {

const std::vector<std::string>& all() {
    static const std::vector<std::string> tables = {
        Deposits,     Cards,           Loans,           LoanPayments,    Statements,      Cheques,
        ChequeBooks,  Periodics,       StandingOrders,  StandingEvents,  IncomingEvents,  Transactions,
        BillPayments, UtilityBills,    BranchInfos,     Currencys,       CurrencyRates,   InterestPlans,
        LoanPlans,    PaymentServices, PaymentProfiles, PaymentElements, ShopingProfiles, ShopingElements};
    return tables;
}

const std::vector<AddedColumn>& addedColumns() {
    // The kind of a payment element's value (its keyboard and filter), and
    // the English title of a receipt line; what became of a recorded
    // operation, the bank's request id and the target as the customer gave it;
    // what the customer typed for it, and whether an element's value is
    // protected (never kept with a record).
    static const std::vector<AddedColumn> columns = {
        {PaymentElements, "inputstyle", "TEXT"},     {ShopingElements, "foreigntitle", "TEXT"},
        {Transactions, "outcome", "INTEGER"},        {Transactions, "requesttag", "TEXT"},
        {Transactions, "targetsign", "TEXT"},        {Transactions, "typedvalues", "TEXT"},
        {PaymentElements, "isprotected", "INTEGER"},
    };
    return columns;
}

bool isKnown(std::string_view table) {
    const auto& t = all();
    return std::find(t.begin(), t.end(), table) != t.end();
}

bool isPlainIdentifier(std::string_view name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name.front())) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace DTTables
