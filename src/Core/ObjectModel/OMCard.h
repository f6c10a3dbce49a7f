#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMChangable.h"

class DOCard;
class OMStatement;

// One of the customer's cards, or a card number typed as a target (table
// "cards"). Its PIN, CVV2 and expiry month, typed into the card security
// dialog, live in memory only and go with every card request; they are
// wiped when the card is made inaccessible or its repository freed. Log
// lines show the number masked.
class OMCard : public OMChangable<OMCard, OMAccount> {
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

    int32_t CardType() const { return cardType_; }
    void setCardType(int32_t type) { cardType_ = type; }
    bool IsActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // In memory only.
    const std::string& PAN() const { return Number(); }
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

    // Its stored statement lines.
    std::vector<std::shared_ptr<OMStatement>> Statements() const;

    std::string logText() const override { return maskedNumber(Number()); }

private:
    void afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);

    int32_t cardType_ = 1;
    bool active_ = true;
    std::string pin_;
    std::string cvv_;
    std::string expiresAt_;
    bool accessible_ = false;
};

using OMCardPtr = std::shared_ptr<OMCard>;
