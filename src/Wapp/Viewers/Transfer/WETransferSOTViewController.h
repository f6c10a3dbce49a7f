#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewPageA.h"

// A standing order (transaction type 4): the deposit-to-deposit screen with
// the order's term, count and start date, and the limits of standing orders
// to own deposits and to others'.
class WETransferSOTViewController : public WETransferNFTViewController {
public:
    static std::shared_ptr<WETransferSOTViewController> initWithSource(OMDepositPtr source);

    // The form, as the standing order's (the same page as ViewPageA).
    const std::shared_ptr<WETransferSOTViewPageA>& ViewPageSOT() const { return pageSOT_; }

protected:
    const char* layoutName() const override { return "WETransferSOTViewPage"; }
    const char* limitPageClassB() const override { return "WETransferSOTViewPageB"; }
    const char* limitPageClassC() const override { return "WETransferSOTViewPageC"; }
    int32_t transactionType() const override { return TransactionType::TransferSOT; }
    std::optional<std::string> refusalBeforeAmount() const override;
    kv::Dictionary transactionArguments() const override;
    std::string failureText(const kv::ExceptionPtr& error) const override;
    std::shared_ptr<WETransferNFTViewPageA> loadFormPages(LimitPages& limits) override;

private:
    std::shared_ptr<WETransferSOTViewPageA> pageSOT_;
};
