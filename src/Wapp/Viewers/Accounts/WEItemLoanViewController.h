#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMLoanPaymentEventHandler.h"
#include "src/Wapp/Viewers/Shared/WEItemViewControllerOf.h"

class WEItemLoanViewPageA;
class WEItemLoanViewPageB;

// One loan: A its details (fetched the first time a screen shows the loan in
// a session), B the payment of an instalment, in two phases with a question
// between them. A loan of another person shows only the payment page.
class WEItemLoanViewController : public WEItemViewControllerOf<WEItemLoanViewController, OMLoan>,
                                 public OMLoanPaymentEventHandler {
public:
    // The paying deposit; none for the loan's automatic payment deposit.
    const OMDepositPtr& Source() const { return source_; }
    void setSource(const OMDepositPtr& deposit) { source_ = deposit; }
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }
    const std::shared_ptr<WEItemLoanViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WEItemLoanViewPageB>& ViewPageB() const { return pageB_; }
    // The customer's own loan (ownership 0 or 2).
    bool isOwnLoan() const;
    // "LoanPaymentIsAvailable": on unless present and false.
    static bool isPaymentAvailable();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void onCommandStarted() override;
    void onCommandCompleted(const std::shared_ptr<OMLoanPayment>& payment) override;
    void onCommandException(const std::shared_ptr<OMLoanPayment>& payment, const kv::ExceptionPtr& error) override;
    void onConfirmStarted() override;
    void onConfirmCompleted(const std::shared_ptr<OMLoanPayment>& payment) override;
    void onConfirmException(const std::shared_ptr<OMLoanPayment>& payment, const kv::ExceptionPtr& error) override;

private:
    void showOverlay(bool shown);
    void showFailure(const kv::ExceptionPtr& error);
    // The text of a failure the bank answered.
    static std::string failureText(const kv::ExceptionPtr& error);

    OMDepositPtr source_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
    std::shared_ptr<WEItemLoanViewPageA> pageA_;
    std::shared_ptr<WEItemLoanViewPageB> pageB_;
    friend class WEItemLoanViewPageB;
};
