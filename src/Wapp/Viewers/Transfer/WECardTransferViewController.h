#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "src/View/VWPageOf.h"

class WECardTransferViewPage;

// Card to deposit (transaction type 6) and card to card (type 5): one form,
// the question about a like transfer of unknown outcome, then the card's
// secrets while the card is not accessible, the two phases with the
// confirmation dialog between them, and what a confirmed transfer made new
// stored. The card counts as accessible once a transfer with the typed
// secrets is confirmed.
class WECardTransferViewController : public VWFormViewControllerOf<WECardTransferViewPage>,
                                     public OMTransactionEventHandler {
public:
    // The source card preset by the opener, or none.
    static std::shared_ptr<WECardTransferViewController> initWithSource(OMCardPtr source);

    const OMCardPtr& Source() const { return source_; }
    void setSource(OMCardPtr source) { source_ = std::move(source); }
    // A deposit or a card, picked or typed.
    const std::shared_ptr<OMAccount>& Target() const { return target_; }
    void setTarget(std::shared_ptr<OMAccount> target) { target_ = std::move(target); }
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;

    // The transfer button: the checks, the question before a transfer like
    // one of unknown outcome, the card's secrets when needed, then go.
    void startTransfer();
    // The card's secrets when the card needs them, then go.
    void withSecrets();
    // The first phase, of the kind the selected segment names.
    void go();
    // Whether the target is a card (card to card) or a deposit (card to deposit).
    bool targetFitsSegment(bool cardToCard) const;

    void onCommandStarted() override;
    void onCommandCompleted(const OMTransactionPtr& transaction) override;
    void onCommandException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;
    void onConfirmStarted() override;
    void onConfirmCompleted(const OMTransactionPtr& transaction) override;
    void onConfirmException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;

private:
    // The text of a failure the bank answered.
    static std::string failureText(const kv::ExceptionPtr& error);
    void askToKeep(const std::shared_ptr<OMAccount>& target);
    // The transfer the form describes, heard by `listener` (none: by nobody).
    OMTransactionPtr newTransaction(const OMTransactionEventHandlerPtr& listener);
    void close();

    OMCardPtr source_;
    std::shared_ptr<OMAccount> target_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
