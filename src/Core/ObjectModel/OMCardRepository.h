#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/Utilitys/CETitleValue.h"

// Every card of the table "cards". Its one kind of server work fetches the
// customer's card list (verb and arguments ignored), merged by Number.
class OMCardRepository : public OMChangable<OMCardRepository, OMRepositoryOf<OMCardRepository, OMCard>> {
public:
    static const OMVerbTable<OMCardRepository>& Verbs();

    bool isHidden(const OMEntity& e) const override { return static_cast<const OMCard&>(e).IsRemoved(); }

    // The first card in list order (removed ones included) with that Number;
    // a name the customer chose never captures a typed number. No rule for
    // an empty text: callers pass a typed number.
    OMCardPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMCard>(entityBySign(text, "Number", "", false));
    }

    // Chooser items: Title the Number, Label the Name (none when empty), Value the card.
    // The customer's own cards (Ownership 0 or 2).
    std::vector<CETitleValuePtr> getAsSource() const;
    std::vector<CETitleValuePtr> getAsTarget() const;

    // Whether a card the bank listed as the customer's is stored (removed
    // ones too).
    bool holdsOwnCard() const;
    // Whether a card list the bank answered holds one of those cards: a card
    // is one person's, so the customer signed in is the one this phone holds
    // the data of. Nothing is stored.
    bool listsOwnCardIn(const EXExchangeTaskAvecSuccess& answer) const;

    // Every card (removed ones too) inaccessible, its secrets wiped.
    void resetAccessibility();
    // Also wipes the cards' secrets.
    void free() override;

private:
    void afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
};

using OMCardRepositoryPtr = std::shared_ptr<OMCardRepository>;
