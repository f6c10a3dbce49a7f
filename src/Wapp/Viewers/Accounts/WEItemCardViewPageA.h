#pragma once

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"

class OMCard;
class WEItemCardViewController;

// The card's details ("Card" rows); any footer button asks for its balances,
// with the card's secrets (typed again after the bank refused them).
class WEItemCardViewPageA : public VWInfoViewCornOf<OMCard, VWInfoViewOf<WEItemCardViewController>>,
                            public DTChangeEventHandler {
public:
    void onViewDidLoad() override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    void askBalance();
    // Stops the indicator and enables the refresh button; true when the
    // event was the page's own (a balance answer).
    bool settle(const std::string& verb);
};
