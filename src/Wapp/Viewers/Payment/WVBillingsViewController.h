#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWPageOf.h"

class WVBillingsViewPage;

// The utility-bill form: the customer types the bill's two ids and picks a
// card; the bill is looked up (first phase), confirmed in WVConfirmsViewController
// and paid (second phase); the bill payment keeps itself as a type-8
// transaction for the payment history.
class WVBillingsViewController : public VWFormViewControllerOf<WVBillingsViewPage>, public OMBillPaymentEventHandler {
public:
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }
    const OMCardPtr& Card() const { return card_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;

    // The card chooser's action: a list of the customer's own cards.
    void chooseCard();
    // The pay button's action: validate; refused while nothing can be
    // recorded, asked when a payment of the bill of unknown outcome stands;
    // then the card's secrets when this run has not had them yet, then the
    // first phase.
    void payBill();

    void onCommandStarted() override;
    void onCommandCompleted(const std::shared_ptr<OMBillPayment>& payment) override;
    void onCommandException(const std::shared_ptr<OMBillPayment>& payment, const kv::ExceptionPtr& error) override;
    void onConfirmStarted() override;
    void onConfirmCompleted(const std::shared_ptr<OMBillPayment>& payment) override;
    void onConfirmException(const std::shared_ptr<OMBillPayment>& payment, const kv::ExceptionPtr& error) override;

private:
    void showFailure(const kv::ExceptionPtr& error);
    // After a payment of unknown outcome: the form with its payment id
    // cleared, so that nothing stands ready to be sent again.
    void backToStart();
    // The text of a failure the bank answered.
    static std::string failureText(const kv::ExceptionPtr& error);

    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
    OMCardPtr card_;
};
