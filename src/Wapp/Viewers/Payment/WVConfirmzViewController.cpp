/*
 * Creates the service-payment confirmation, holding the payment that its page's fill reads in
 * place of a bill.
 */
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"

std::shared_ptr<WVConfirmzViewController> WVConfirmzViewController::initWithPayment(OMPaymentPtr payment) {
    auto dialog = std::make_shared<WVConfirmzViewController>();
    dialog->payment_ = std::move(payment);
    return dialog;
}
