#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"

#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

bool WVProfileViewCell::setOutlet(const std::string& name, const kv::ObjectPtr& o) {
    if (name == "btnTitle") return assignOutlet(btnTitle, o);
    return kv::ui::TableViewCell::setOutlet(name, o);
}

void WVElementViewCell::btnPayment_Clicked(const kv::ObjectPtr&) {
    auto adapter = Adapter();
    auto page = adapter ? adapter->ViewPage() : nullptr;
    if (auto screen = page ? page->Screen() : nullptr) screen->payFor(adapter->PaymentProfile());
}

bool WVElementViewCell::setOutlet(const std::string& name, const kv::ObjectPtr& o) {
    if (name == "txtValue") return assignOutlet(txtValue, o);
    if (name == "txtAmount") return assignOutlet(txtAmount, o);
    if (name == "btnSource") return assignOutlet(btnSource, o);
    if (name == "btnPayment") return assignOutlet(btnPayment, o);
    return kv::ui::TableViewCell::setOutlet(name, o);
}
