#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

// Deposit to deposit (transaction type 3): the form, then the limits of
// transfers to own deposits and to others'. Runs the two phases, the
// confirmation dialog between them, and stores what a confirmed transfer
// made new. The standing order is this screen with more inputs; it changes
// only the hooks below.
class WETransferNFTViewController : public WETransferScreen {
public:
    static std::shared_ptr<WETransferNFTViewController> initWithSource(OMDepositPtr source);

    const OMDepositPtr& Target() const { return target_; }
    void setTarget(OMDepositPtr target) { target_ = std::move(target); }
    const std::shared_ptr<WETransferNFTViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WETransferConstraintsViewPage>& ViewPageB() const { return pageB_; }
    const std::shared_ptr<WETransferConstraintsViewPage>& ViewPageC() const { return pageC_; }

    void viewDidLoad() override;

    // Checks the form and starts the first phase.
    void startTransfer() override;

    void onCommandException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;
    void onConfirmCompleted(const OMTransactionPtr& transaction) override;
    void onConfirmException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;

protected:
    virtual const char* layoutName() const { return "WETransferNFTViewPage"; }
    virtual const char* limitPageClassB() const { return "WETransferNFTViewPageB"; }
    virtual const char* limitPageClassC() const { return "WETransferNFTViewPageC"; }
    virtual int32_t transactionType() const { return TransactionType::TransferNFT; }
    // Loads the form and the limit pages (see loadPages); the standing order
    // loads its own kind of form.
    virtual std::shared_ptr<WETransferNFTViewPageA> loadFormPages(LimitPages& limits);
    // The screen's own checks between the same-number and the zero-amount
    // checks: the key of the first that fails, or none.
    virtual std::optional<std::string> refusalBeforeAmount() const { return std::nullopt; }
    // What the first phase sends besides source, target and amount.
    virtual kv::Dictionary transactionArguments() const { return {}; }
    virtual std::string failureText(const kv::ExceptionPtr& error) const;

private:
    OMDepositPtr target_;
    std::shared_ptr<WETransferNFTViewPageA> pageA_;
    std::shared_ptr<WETransferConstraintsViewPage> pageB_;
    std::shared_ptr<WETransferConstraintsViewPage> pageC_;
};
