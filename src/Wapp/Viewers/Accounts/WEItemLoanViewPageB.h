#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/VWPageOf.h"

class WEItemLoanViewController;

// The payment of a loan instalment: the amount and the paying deposit (one
// of the customer's, or the loan's automatic payment deposit).
class WEItemLoanViewPageB : public VWFormViewOf<WEItemLoanViewController> {
public:
    std::shared_ptr<kv::ui::Label> lblLoan;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<kv::ui::Button> btnPayment;

    // Stands for the loan's automatic payment deposit in the source list;
    // one for the process, never stored.
    static const OMDepositPtr& nilDeposit();

    void ctor() override;
    void onViewDidLoad() override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    void btnPayment_Clicked(const kv::ObjectPtr& sender);
    // The source list (the chooser's tap).
    void btnSource_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
