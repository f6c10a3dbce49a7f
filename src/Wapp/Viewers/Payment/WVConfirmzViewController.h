#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMPayment.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"

// Shows a previewed service payment (the profile's name, the amount, the
// card) before it is paid; closes as the bill confirmation does.
class WVConfirmzViewController : public WVConfirmsViewController {
public:
    static std::shared_ptr<WVConfirmzViewController> initWithPayment(OMPaymentPtr payment);
    const OMPaymentPtr& Payment() const { return payment_; }

protected:
    std::string layoutName() const override { return "WVConfirmzViewPage"; }
    std::string titleKey() const override { return "Payment.Confirm"; }

private:
    OMPaymentPtr payment_;
};
