#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/VWPanoViewController.h"

// The base of the deposit-transfer screens (deposit to deposit, standing
// order, RTGS, ACH): a paged screen of the form and its limit pages, with the
// one progress overlay the form makes and every page shows while the server
// works, and footer taps handed to the current page. It also holds what the
// screens do alike around the two phases: the overlay, the confirmation
// dialog between the phases and the success message.
class WETransferScreen : public VWPanoViewController {
public:
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    void onFooterItemClicked(unsigned tag) override;

protected:
    void showOverlay();
    void hideOverlay();
    // Pops the screen, animated.
    void close();
    // Jumps once to the form; in English it already lies at position 0,
    // where no page change decorates it, so it is decorated here.
    void showForm();
    // The one-button alert of a refused check.
    static void plainAlert(const std::string& key);
    // The dialog that takes the codes; its OK confirms the transaction.
    void presentConfirmation(const OMTransactionPtr& transaction);
    // "Transfer.Msg.Success", a line feed and the referral number.
    static std::string successMessage(const OMTransaction& transaction);

private:
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
