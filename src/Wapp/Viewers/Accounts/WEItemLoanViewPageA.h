#pragma once

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"

class OMLoan;
class WEItemLoanViewController;

// The loan's details ("Loan" rows), fetched on the first showing in a
// session and on refresh.
class WEItemLoanViewPageA : public VWInfoViewCornOf<OMLoan, VWInfoViewOf<WEItemLoanViewController>>,
                            public DTChangeEventHandler {
public:
    void onViewDidLoad() override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    // Asks the loan for its details with the page as handler.
    void askDetails();

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    void settle();
};
