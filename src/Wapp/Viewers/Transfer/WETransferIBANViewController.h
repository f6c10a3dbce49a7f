#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

// A transfer from a home-currency deposit to another bank's account named by
// its IBAN: the form, then the limits of its kind. The RTGS and ACH screens
// differ in the form, the limit kind and the second phase's message.
class WETransferIBANViewController : public WETransferScreen {
public:
    // Stays none: the target lives only in the transaction.
    const OMDepositPtr& Target() const { return target_; }
    const std::shared_ptr<WETransferIBANViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WETransferConstraintsViewPage>& ViewPageB() const { return pageB_; }

    void viewDidLoad() override;

    // Checks the form and starts the first phase.
    void startTransfer() override;

    void onCommandException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;
    void onConfirmCompleted(const OMTransactionPtr& transaction) override;
    void onConfirmException(const OMTransactionPtr& transaction, const kv::ExceptionPtr& error) override;

protected:
    virtual const char* layoutName() const = 0;
    virtual const char* limitPageClass() const = 0;
    virtual int32_t transactionType() const = 0;
    // The message of a refused second phase.
    virtual std::string confirmFailureText(const kv::ExceptionPtr& error) const = 0;

private:
    OMDepositPtr target_;
    std::shared_ptr<WETransferIBANViewPageA> pageA_;
    std::shared_ptr<WETransferConstraintsViewPage> pageB_;
};

// RTGS (transaction type 2).
class WETransferRTGViewController : public WETransferIBANViewController {
public:
    static std::shared_ptr<WETransferRTGViewController> initWithSource(OMDepositPtr source);

protected:
    const char* layoutName() const override { return "WETransferRTGViewPage"; }
    const char* limitPageClass() const override { return "WETransferRTGViewPageB"; }
    int32_t transactionType() const override { return TransactionType::TransferRTG; }
    std::string confirmFailureText(const kv::ExceptionPtr& error) const override;
};

// ACH (transaction type 1).
class WETransferACHViewController : public WETransferIBANViewController {
public:
    static std::shared_ptr<WETransferACHViewController> initWithSource(OMDepositPtr source);

protected:
    const char* layoutName() const override { return "WETransferACHViewPage"; }
    const char* limitPageClass() const override { return "WETransferACHViewPageB"; }
    int32_t transactionType() const override { return TransactionType::TransferACH; }
    std::string confirmFailureText(const kv::ExceptionPtr& error) const override;
};
