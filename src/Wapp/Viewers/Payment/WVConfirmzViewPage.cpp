#include "src/Wapp/Viewers/Payment/WVConfirmzViewPage.h"

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"

void WVConfirmzViewPage::fill() {
    auto screen = std::dynamic_pointer_cast<WVConfirmzViewController>(MyViewController());
    auto payment = screen ? screen->Payment() : nullptr;
    if (!payment) return;
    const auto& profile = payment->PaymentProfile();
    lblBillInfo->setText(profile ? profile->PersianName() : std::string());
    const auto& card = payment->Card();
    showAmount(payment->Amount(), card ? card->Currency() : nullptr);
    lblCardNumber->setText(USString::persianizeDigitsInString(card ? card->Number() : std::string()));
}

bool WVConfirmzViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& o) {
    if (name == "lblInfo") return assignOutlet(lblBillInfo, o);
    return WVConfirmsViewPage::setOutlet(name, o);
}
