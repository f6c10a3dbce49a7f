#pragma once

// The names of server work, declared once: the verb tables register their
// work under these verbs, and screens ask for it (changeWithVerb) and tell
// the outcomes apart (the event's Verb) by the same names.
namespace OMVerbs {
// Any verb: a class with a single kind of exchange starts that one whatever it is asked.
inline constexpr const char* Any = "";
inline constexpr const char* Update = "update";
inline constexpr const char* Filter = "filter";
inline constexpr const char* Search = "search";
inline constexpr const char* List = "list";
inline constexpr const char* Verify = "verify";
inline constexpr const char* Balance = "balance";
inline constexpr const char* Iban = "iban";
// A deposit's statement, whole or between two dates.
inline constexpr const char* Statement = "statement";
inline constexpr const char* StatementFiltered = "statementfiltered";
// A card's statement between two dates.
inline constexpr const char* FilteredStatement = "filteredstatement";
inline constexpr const char* ChequesIncoming = "cheques-incoming";
inline constexpr const char* ChequesOutgoing = "cheques-outgoing";
inline constexpr const char* PeriodicSelect = "periodic-select";
inline constexpr const char* PeriodicDelete = "periodic-delete";
// A loan's details; a standing order's detail.
inline constexpr const char* Details = "details";
inline constexpr const char* Detail = "detail";
inline constexpr const char* Cancel = "cancel";
// The two phases of a transfer or payment.
inline constexpr const char* Execute = "execute";
inline constexpr const char* Confirm = "confirm";
}  // namespace OMVerbs

// The keys of the argument dictionary a transfer's first phase takes
// (OMTransaction::execute), by kind: ACH Name and IBAN; RTGS NameFrst,
// NameLast and IBAN; standing order TermSize, Count, StartsAt and TermType.
namespace OMTransferArgs {
inline constexpr const char* Name = "Name";
inline constexpr const char* IBAN = "IBAN";
inline constexpr const char* NameFrst = "NameFrst";
inline constexpr const char* NameLast = "NameLast";
// Digits: the size of one term and the number of terms.
inline constexpr const char* TermSize = "TermSize";
inline constexpr const char* Count = "Count";
// The first day, "%4d%.2d%.2d" in the Persian calendar.
inline constexpr const char* StartsAt = "StartsAt";
// "M", "W" or "D".
inline constexpr const char* TermType = "TermType";
}  // namespace OMTransferArgs

// The key of the limit kind that the transfer limits fetch.
namespace OMTransferConstraintsArgs {
inline constexpr const char* TransferType = "TransferType";
}  // namespace OMTransferConstraintsArgs
