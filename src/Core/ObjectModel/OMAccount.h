#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"
#include "src/Core/Utilitys/CETitleValue.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

// The stored fields that deposits and cards share, and their text forms
// (the Number). Setters follow the rules of stored fields: a text, amount or
// reference setter ignores none and a value equal to the current one (texts
// compared with equalsWith); a date setter ignores the same second; integer
// and boolean setters assign. A setter changes memory only; the row changes
// when the entity is saved.
class OMAccount : public OMEntity, public OMFinancialAccount, public DTAsStringPresentable {
public:
    int32_t Id() const override { return DTEntity::Id(); }
    const std::string& Number() const override { return number_; }
    void setNumber(const std::string& number) { setText(number_, number); }
    const std::string& Name() const override { return name_; }
    void setName(const std::string& name) override { setText(name_, name); }
    OMCurrencyPtr Currency() const override { return currency_; }
    void setCurrency(const OMCurrencyPtr& currency) {
        if (currency && currency != currency_) currency_ = currency;
    }
    kv::Decimal Withdrawable() const override { return withdrawable_; }
    void setWithdrawable(const kv::Decimal& amount) { setAmount(withdrawable_, amount); }
    kv::Decimal NetDeposited() const override { return netDeposited_; }
    void setNetDeposited(const kv::Decimal& amount) { setAmount(netDeposited_, amount); }
    kv::Date UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date) {
        if (updatedAt_.timeIntervalSince1970() != date.timeIntervalSince1970()) updatedAt_ = date;
    }
    bool IsRemoved() const { return removed_; }
    void setRemoved(bool removed) { removed_ = removed; }
    int32_t Ownership() const override { return ownership_; }
    void setOwnership(int32_t ownership) override { ownership_ = ownership; }
    bool IsPreferred() const override { return preferred_; }
    void setPreferred(bool preferred) override { preferred_ = preferred; }

    std::string toString() const override { return number_; }
    std::string asString() const override { return number_; }
    std::string asStringWithArgs(const kv::Value&) const override { return asString(); }

    // The chooser item of the account: Title the Number, Label the Name (none
    // when empty), Value the account.
    CETitleValuePtr titleValue();

    // An amount of an answer: the no-value amount when the answer marks it
    // absent (a false zero balance would be a wrong figure on screen).
    static kv::Decimal amountOfAnswer(const std::optional<double>& value) {
        return value ? kv::Decimal::fromDouble(*value) : DecimalExtender::defaulValue();
    }

private:
    static void setText(std::string& field, const std::string& value) {
        if (!Extender::equalsWith(field, value)) field = value;
    }
    static void setAmount(kv::Decimal& field, const kv::Decimal& value) {
        if (!(field == value)) field = value;
    }

    std::string number_;
    std::string name_;
    OMCurrencyPtr currency_;
    kv::Decimal withdrawable_ = DecimalExtender::defaulValue();
    kv::Decimal netDeposited_ = DecimalExtender::defaulValue();
    kv::Date updatedAt_ = DateExtender::defaultValue();
    bool removed_ = false;
    int32_t ownership_ = 1;
    bool preferred_ = false;
};
