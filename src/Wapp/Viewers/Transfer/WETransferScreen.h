#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/VWFormView.h"
#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"

// The base of the deposit-transfer screens (deposit to deposit, standing
// order, RTGS, ACH): a paged screen of the form and its limit pages, with the
// one progress overlay the form makes and every page shows while the server
// works, and footer taps handed to the current page. It also holds what the
// screens do alike around the two phases: the overlay on each start, the
// confirmation dialog between the phases and a failure's alert.
class WETransferScreen : public VWPanoViewController, public OMTransactionEventHandler {
public:
    const OMDepositPtr& Source() const { return source_; }
    void setSource(OMDepositPtr source) { source_ = std::move(source); }
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;

    // The form's transfer button: checks the form and starts the first phase.
    virtual void startTransfer() = 0;

    void onCommandStarted() override;
    void onCommandCompleted(const OMTransactionPtr& transaction) override;
    void onConfirmStarted() override;

protected:
    using LimitPages = std::vector<std::shared_ptr<WETransferConstraintsViewPage>>;

    // Loads the form (object 0 of the layout) and the limit pages of the
    // classes, makes them this screen's pages in that order and builds each.
    // None, with nothing added and the reason logged, when a page is missing
    // or the form is not a Form.
    template <class Form>
    std::shared_ptr<Form> loadPages(const char* layoutName, std::initializer_list<const char*> limitClasses,
                                    LimitPages& limits) {
        auto form = loadViewPage<Form>(layoutName);
        limits = limitPages(limitClasses);
        if (!installPages(form, limits, layoutName)) return nullptr;
        return form;
    }

    // A transaction of the type from the source, telling this screen of its phases.
    OMTransactionPtr newTransaction(int32_t type);
    void showOverlay();
    void hideOverlay();
    // Pops the screen, animated.
    void close();
    // Jumps once to the form; when it already lies at position 0, where no
    // page change decorates it, it is decorated here.
    void showForm();
    // After a transfer of unknown outcome: the form again with its amount
    // cleared, so that nothing stands ready to be sent again.
    void backToStart(const std::shared_ptr<GTAmountCurrency>& amount);
    // Starts the transfer's first phase, unless this phone cannot record it
    // (refused at once) or the customer declines it when asked, a transfer
    // like it of unknown outcome standing. The second password is asked
    // after the first phase: nothing is typed for a transfer that cannot go.
    static void executeUnlessDeclined(const OMTransactionPtr& transaction, const kv::Dictionary& args);

    OMDepositPtr source_;

private:
    static LimitPages limitPages(std::initializer_list<const char*> classNames);
    bool installPages(const std::shared_ptr<VWFormView>& form, const LimitPages& limits, const char* layoutName);

    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
