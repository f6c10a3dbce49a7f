#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/View/VWPageOf.h"

class WVConfirmsViewPage;

// Shows a looked-up bill (type, amount, card) before it is paid. Presented
// modally; accept closes it and hands {"Confirmed": true} to
// OnViewControllerClosed, reject and back close it and tell nobody.
class WVConfirmsViewController : public VWFormViewControllerOf<WVConfirmsViewPage> {
public:
    static std::shared_ptr<WVConfirmsViewController> initWithBillPayment(OMBillPaymentPtr payment);

    const OMBillPaymentPtr& BillPayment() const { return billPayment_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void accept();

protected:
    virtual std::string layoutName() const { return "WVConfirmsViewPage"; }
    virtual std::string titleKey() const { return "BillPayment.Confirm"; }

private:
    void dismiss();
    OMBillPaymentPtr billPayment_;
};
