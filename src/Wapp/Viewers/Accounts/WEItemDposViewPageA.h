#pragma once

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"

class OMDeposit;
class WEItemDposViewController;

// The deposit's details ("Deposit" rows): asks for the IBAN when it is
// missing and for the balances on refresh.
class WEItemDposViewPageA : public VWInfoViewCornOf<OMDeposit, VWInfoViewOf<WEItemDposViewController>>,
                            public DTChangeEventHandler {
public:
    void onViewDidLoad() override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    bool isLoading() const { return loading_; }

private:
    void ask(const std::string& verb);
    // The end of either request: rows reloaded or not, the page is ready again.
    void settle();

    bool loading_ = false;
};
