#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewPage.h"

// The modal dialog between the two phases of every transfer: it shows the
// transfer, takes the codes the first phase demanded and, on OK, writes them
// into the transaction's ConfirmationArgs, dismisses itself and hands its
// opener {"Confirmed": true} through OnViewControllerClosed. Cancel and back
// dismiss it and tell nobody.
class WEConfirmationViewController : public VWFormViewControllerOf<WEConfirmationViewPage> {
public:
    static std::shared_ptr<WEConfirmationViewController> initWithTransaction(OMTransactionPtr transaction);

    const OMTransactionPtr& Transaction() const { return transaction_; }

    // The header key of the transaction's type.
    static const char* titleKeyForType(int32_t type);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

    // OK: validate, write the codes, dismiss, then tell the opener.
    void confirmAndClose();

private:
    void dismiss();

    OMTransactionPtr transaction_;
};
