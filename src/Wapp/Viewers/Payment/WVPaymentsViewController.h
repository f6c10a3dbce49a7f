#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Core/ObjectModel/OMPaymentEventHandler.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"

class WVPaymentsViewPage;
class WVElementViewCell;

// Service payments: walks the payment catalogue (groups, then profiles,
// then one profile's form) on one table, pays the profile in two phases
// with a confirmation between them, and shows the receipt.
class WVPaymentsViewController : public VWFormViewControllerOf<WVPaymentsViewPage>,
                                 public DTChangeEventHandler,
                                 public OMPaymentEventHandler {
public:
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    const OMCardPtr& Source() const { return source_; }
    // The levels to go back to, the last on top; a level is remembered when
    // a title button opens one of its nodes.
    const std::vector<WVPaymentLevel>& BackStack() const { return backStack_; }
    void rememberLevel(const WVPaymentLevel& level) { backStack_.push_back(level); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    // Refreshes the catalogue from the bank.
    void onFooterItemClicked(unsigned tag) override;

    void clearValidators();
    // The card row's action.
    void chooseCardFor(const std::shared_ptr<WVElementViewCell>& cell);
    // The pay row's action: validate and store the typed values into their
    // elements; refused while nothing can be recorded, asked when a payment
    // like it of unknown outcome stands; then the card's secrets when this
    // run has not had them yet, then the first phase.
    void payFor(const OMPaymentProfilePtr& profile);

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    void onCommandStarted() override;
    void onCommandCompleted(const std::shared_ptr<OMPayment>& payment) override;
    void onCommandException(const std::shared_ptr<OMPayment>& payment, const kv::ExceptionPtr& error) override;
    void onConfirmStarted() override;
    void onConfirmCompleted(const std::shared_ptr<OMPayment>& payment) override;
    void onConfirmException(const std::shared_ptr<OMPayment>& payment, const kv::ExceptionPtr& error) override;

private:
    void showRootLevel();
    // After a payment of unknown outcome, or a declined one: the catalogue's
    // root, where a payment starts, with the item's form left behind.
    void backToStart();

    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
    OMCardPtr source_;
    std::vector<WVPaymentLevel> backStack_;
};
