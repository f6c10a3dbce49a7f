#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/ObjectModel/OMAccountFields.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"

class DODeposit;

// Deposit types, as stored in "type".
enum OMDepositType : int32_t {
    DepositTypeUnknown = 0,
    DepositTypeCurrent = 1,
    DepositTypeGeneral = 2,
};

// One of the customer's accounts, or someone else's typed in (table
// "deposits"). Its own server work: "balance" and "iban".
class OMDeposit : public OMChangable<OMDeposit, OMEntity>,
                  public OMFinancialAccount,
                  public DTAsStringPresentable {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }
    static const OMVerbTable<OMDeposit>& Verbs();

    // New, unstored deposits.
    static std::shared_ptr<OMDeposit> newWithNumberAndOwnership(const std::string& number, int32_t ownership);
    static std::shared_ptr<OMDeposit> newWithNumberAndName(const std::string& number, const std::string& name,
                                                            int32_t ownership);
    // From one element of a deposit list answer: Ownership 0, the currency of
    // its code, DepositType 1 for group 0 or none and 2 for any other group.
    static std::shared_ptr<OMDeposit> initWithDataObject(const DODeposit& object);

    int32_t Id() const override { return DTEntity::Id(); }
    const std::string& Number() const override { return f_.Number; }
    void setNumber(const std::string& number) { OMAccountFields::setText(f_.Number, number); }
    const std::string& Name() const override { return f_.Name; }
    void setName(const std::string& name) override { OMAccountFields::setText(f_.Name, name); }
    OMCurrencyPtr Currency() const override { return f_.Currency; }
    void setCurrency(const OMCurrencyPtr& currency) { OMAccountFields::setCurrency(f_.Currency, currency); }
    int32_t DepositType() const { return depositType_; }
    void setDepositType(int32_t type) { depositType_ = type; }
    kv::Decimal Withdrawable() const override { return f_.Withdrawable; }
    void setWithdrawable(const kv::Decimal& amount) { OMAccountFields::setAmount(f_.Withdrawable, amount); }
    kv::Decimal NetDeposited() const override { return f_.NetDeposited; }
    void setNetDeposited(const kv::Decimal& amount) { OMAccountFields::setAmount(f_.NetDeposited, amount); }
    kv::Date UpdatedAt() const { return f_.UpdatedAt; }
    void setUpdatedAt(kv::Date date) { OMAccountFields::setDate(f_.UpdatedAt, date); }
    const std::string& IBAN() const { return iban_; }
    void setIBAN(const std::string& iban) { OMAccountFields::setText(iban_, iban); }
    bool IsRemoved() const { return f_.IsRemoved; }
    void setRemoved(bool removed) { f_.IsRemoved = removed; }
    int32_t Ownership() const override { return f_.Ownership; }
    void setOwnership(int32_t ownership) override { f_.Ownership = ownership; }
    bool IsPreferred() const override { return f_.IsPreferred; }
    void setPreferred(bool preferred) override { f_.IsPreferred = preferred; }

    std::string toString() const override { return f_.Number; }
    std::string asString() const override { return f_.Number; }
    std::string asStringWithArgs(const kv::Value&) const override { return asString(); }

private:
    void afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    void afterIban(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);

    OMAccountFields f_;
    int32_t depositType_ = DepositTypeGeneral;
    std::string iban_;
};

using OMDepositPtr = std::shared_ptr<OMDeposit>;
