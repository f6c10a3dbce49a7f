/*
 * Fills the inherited confirmation layout from a service payment: the profile's name, the amount
 * in the card's currency, and the card number. connections adds an lblInfo outlet that binds to
 * the same label as lblBillInfo.
 */
#include "src/Wapp/Viewers/Payment/WVConfirmzViewPage.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"

void WVConfirmzViewPage::fill() {
    auto screen = this->screen();
    auto payment = screen ? screen->Payment() : nullptr;
    // With no controller or payment, the labels stay as laid out.
    if (!payment) return;
    const auto& profile = payment->PaymentProfile();
    // In the interface language, as the catalogue showed it.
    lblBillInfo->setText(WVTitleAdapter::nameOf(profile));
    const auto& card = payment->Card();
    showAmount(payment->Amount(), card ? card->Currency() : nullptr);
    lblCardNumber->setText(USString::persianizeDigitsInString(card ? card->Number() : std::string()));
}

const kv::ui::Connections& WVConfirmzViewPage::connections() const {
    static const kv::ui::Connections table(WVConfirmsViewPage::connections(),
                                           {kv::ui::outlet("lblInfo", &WVConfirmzViewPage::lblBillInfo)});
    return table;
}

KV_UI_REGISTER_CLASS(WVConfirmzViewPage);
