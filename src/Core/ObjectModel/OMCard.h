#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAccountFields.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"

class DOCard;

// One of the customer's cards, or a card number typed as a target (table
// "cards"). Its PIN, CVV2 and expiry month, typed into the card security
// dialog, live in memory only and go with every card request; they are
// wiped when the card is made inaccessible or its repository freed. Log
// lines show the number masked.
class OMCard : public OMChangable<OMCard, OMEntity>, public OMFinancialAccount, public DTAsStringPresentable {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }
    static const OMVerbTable<OMCard>& Verbs();

    // New, unstored cards with the home currency "IRR".
    static std::shared_ptr<OMCard> newWithNumberAndOwnership(const std::string& number, int32_t ownership);
    static std::shared_ptr<OMCard> newWithNumberAndName(const std::string& number, const std::string& name,
                                                        int32_t cardType, int32_t ownership);
    // From one element of the card list answer: Ownership 0, "IRR", CardType 1.
    static std::shared_ptr<OMCard> initWithDataObject(const DOCard& object);

    // The first 6 and last 4 digits, the rest as "*": the only form a card
    // number takes in a log line or an error reason.
    static std::string maskedNumber(const std::string& number);

    int32_t Id() const override { return DTEntity::Id(); }
    const std::string& Number() const override { return f_.Number; }
    void setNumber(const std::string& number) { OMAccountFields::setText(f_.Number, number); }
    const std::string& Name() const override { return f_.Name; }
    void setName(const std::string& name) override { OMAccountFields::setText(f_.Name, name); }
    OMCurrencyPtr Currency() const override { return f_.Currency; }
    void setCurrency(const OMCurrencyPtr& currency) { OMAccountFields::setCurrency(f_.Currency, currency); }
    int32_t CardType() const { return cardType_; }
    void setCardType(int32_t type) { cardType_ = type; }
    kv::Decimal Withdrawable() const override { return f_.Withdrawable; }
    void setWithdrawable(const kv::Decimal& amount) { OMAccountFields::setAmount(f_.Withdrawable, amount); }
    kv::Decimal NetDeposited() const override { return f_.NetDeposited; }
    void setNetDeposited(const kv::Decimal& amount) { OMAccountFields::setAmount(f_.NetDeposited, amount); }
    kv::Date UpdatedAt() const { return f_.UpdatedAt; }
    void setUpdatedAt(kv::Date date) { OMAccountFields::setDate(f_.UpdatedAt, date); }
    bool IsActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool IsRemoved() const { return f_.IsRemoved; }
    void setRemoved(bool removed) { f_.IsRemoved = removed; }
    int32_t Ownership() const override { return f_.Ownership; }
    void setOwnership(int32_t ownership) override { f_.Ownership = ownership; }
    bool IsPreferred() const override { return f_.IsPreferred; }
    void setPreferred(bool preferred) override { f_.IsPreferred = preferred; }

    // In memory only.
    const std::string& PAN() const { return f_.Number; }
    const std::string& PIN() const { return pin_; }
    void setPIN(const std::string& pin) { pin_ = pin; }
    const std::string& CVV() const { return cvv_; }
    void setCVV(const std::string& cvv) { cvv_ = cvv; }
    const std::string& ExpiresAt() const { return expiresAt_; }
    // Keeps only a text of exactly 4 characters.
    void setExpiresAt(const std::string& expiresAt);
    bool IsAccessible() const { return accessible_; }
    // NO also wipes the secrets.
    void setAccessible(bool accessible);
    void wipeSecrets();

    // What the card requests carry.
    EXCardArgs cardArgs() const { return {pin_, PAN(), cvv_, expiresAt_}; }

    std::string toString() const override { return f_.Number; }
    std::string asString() const override { return f_.Number; }
    std::string asStringWithArgs(const kv::Value&) const override { return asString(); }
    std::string logText() const override { return maskedNumber(f_.Number); }

private:
    void afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);

    OMAccountFields f_;
    int32_t cardType_ = 1;
    bool active_ = true;
    std::string pin_;
    std::string cvv_;
    std::string expiresAt_;
    bool accessible_ = false;
};

using OMCardPtr = std::shared_ptr<OMCard>;
