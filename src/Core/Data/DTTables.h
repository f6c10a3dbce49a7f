#pragma once

#include <string>
#include <string_view>
#include <vector>

// The tables of the database, as the seed file makes them. The data context
// only runs SQL on these names, so no text from elsewhere can become part of
// a command.
namespace DTTables {

inline constexpr const char* Deposits = "deposits";
inline constexpr const char* Cards = "cards";
inline constexpr const char* Loans = "loans";
inline constexpr const char* LoanPayments = "loanpayments";
inline constexpr const char* Statements = "statements";
inline constexpr const char* Cheques = "cheques";
inline constexpr const char* ChequeBooks = "chequebooks";
inline constexpr const char* Periodics = "periodics";
inline constexpr const char* StandingOrders = "standingorders";
inline constexpr const char* StandingEvents = "standingevents";
inline constexpr const char* IncomingEvents = "incomingevents";
inline constexpr const char* Transactions = "transactions";
inline constexpr const char* BillPayments = "billpayments";
inline constexpr const char* UtilityBills = "utilitybills";
inline constexpr const char* BranchInfos = "branchinfos";
inline constexpr const char* Currencys = "currencys";
inline constexpr const char* CurrencyRates = "currencyrates";
inline constexpr const char* InterestPlans = "interestplans";
inline constexpr const char* LoanPlans = "loanplans";
inline constexpr const char* PaymentServices = "paymentservices";
inline constexpr const char* PaymentProfiles = "paymentprofiles";
inline constexpr const char* PaymentElements = "paymentelements";
inline constexpr const char* ShopingProfiles = "shopingprofiles";
inline constexpr const char* ShopingElements = "shopingelements";

// All 24, in the order of the seed file.
const std::vector<std::string>& all();
bool isKnown(std::string_view table);

// A column the seed gained after files were first made from it: a file made
// before has the table without it, and gets it at the table's end (where the
// entity reads it) when the data context opens the file.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* type;
};
const std::vector<AddedColumn>& addedColumns();

// A plain SQL identifier: a letter or "_", then letters, digits or "_".
bool isPlainIdentifier(std::string_view name);

}  // namespace DTTables
