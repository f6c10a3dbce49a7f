#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMCurrency.h"

// Who owns an account, as stored in "ownership".
enum AccountOwnership : int32_t {
    AccountOwnershipOwn = 0,         // the customer's own, known to the server
    AccountOwnershipTarget = 1,      // a number typed as a transfer target
    AccountOwnershipOwnAdded = 2,    // the customer's own, added by the customer
    AccountOwnershipOtherAdded = 3,  // another person's, added by the customer
};

// The face that deposits and cards share; transactions and statement lines
// hold their account through it.
class OMFinancialAccount {
public:
    virtual ~OMFinancialAccount() = default;
    virtual int32_t Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual const std::string& Number() const = 0;
    virtual OMCurrencyPtr Currency() const = 0;
    virtual kv::Decimal Withdrawable() const = 0;
    virtual kv::Decimal NetDeposited() const = 0;
    virtual int32_t Ownership() const = 0;
    virtual void setOwnership(int32_t ownership) = 0;
    virtual bool IsPreferred() const = 0;
    virtual void setPreferred(bool preferred) = 0;
};

using OMFinancialAccountPtr = std::shared_ptr<OMFinancialAccount>;
