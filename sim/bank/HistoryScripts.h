#pragma once

// Scripted answers about an account's history, for tests that need answers
// the demo bank's own state would not give: statement lines booked in the
// same second, a line the bank sends twice, cheques whose type text does not
// match the list asked for.

#include <cstdint>
#include <vector>

#include "sim/bank/DemoBank.h"

namespace sim {

class Dispatcher;

namespace bank {

// Newest first, as the bank lists them: a transfer of 1,000,000 and its fee
// of 4,000 booked in the same second (at `secondMillis` + 100 ms and + 900 ms),
// the transfer line again exactly as before, a refund of 0.40 (a credit), a
// fee of -0.40 (a debit) and an older deposit a day before. The balances
// follow from `balance`, the balance after the fee.
std::vector<StatementLine> sameSecondLines(int64_t secondMillis, double balance);

// From now on "no" and "md" answer these lines for any deposit, and "cs" for
// any card (its secrets are not checked).
void scriptDepositStatement(Dispatcher& dispatcher, std::vector<StatementLine> lines);
void scriptCardStatement(Dispatcher& dispatcher, std::vector<StatementLine> lines);

// From now on "LASTCHEQUESSTATUS" answers these cheques, whichever type was
// asked for and whatever type text they carry.
void scriptChequeStatus(Dispatcher& dispatcher, std::vector<Cheque> cheques);

}  // namespace bank
}  // namespace sim
