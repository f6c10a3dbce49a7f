/*
 * Drives the modal bill confirmation. initWithBillPayment stores the bill, viewDidLoad loads the
 * page named by layoutName and builds it, and viewDidAppear sets the header title from titleKey.
 * Back and accept both dismiss through the presenting controller, but only accept then reports
 * {"Confirmed": true} to the closed callback.
 */
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"

std::shared_ptr<WVConfirmsViewController> WVConfirmsViewController::initWithBillPayment(OMBillPaymentPtr payment) {
    auto dialog = std::make_shared<WVConfirmsViewController>();
    dialog->billPayment_ = std::move(payment);
    return dialog;
}

void WVConfirmsViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WVConfirmsViewPage>(layoutName());
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    page->ctor();
}

void WVConfirmsViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey(titleKey()));
}

void WVConfirmsViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    dismiss();
}

void WVConfirmsViewController::accept() {
    auto page = this->page();
    // The page is read before dismiss so that the callback still receives it, whatever dismissal
    // does to the view.
    dismiss();
    if (auto closed = OnViewControllerClosed()) closed(page, kv::Dictionary{{"Confirmed", kv::Value(true)}});
}

void WVConfirmsViewController::dismiss() {
    if (auto presenting = presentingViewController()) presenting->dismissModalViewControllerAnimated(true);
}
