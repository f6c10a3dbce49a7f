#pragma once

#include "src/Core/ObjectModel/OMFinancialAccount.h"

// Accounts the app learned of only as another's counterparty (Ownership 1):
// a number typed as a transfer target, a standing order's target, the other
// side of an incoming event. They are kept for what refers to them and never
// listed among the customer's own.
struct OMCounterparty {
    static bool is(const OMFinancialAccount& account) { return account.Ownership() == AccountOwnershipTarget; }
};
