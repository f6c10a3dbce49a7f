/*
 * Builds the confirmation page for a bill. ctor sets the captions, the alignment and the button
 * titles, then fill reads the controller's bill payment and shows its type, amount and card
 * number. showAmount decides whether there is an amount and hides accept when there is not.
 * hasAmount_ holds that result, and btnAccept_Clicked checks it again. Subclasses change the info
 * caption and what fill reads, and connections binds the layout's outlets and actions.
 */
#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"
#include "src/Wapp/WAHelper.h"

void WVConfirmsViewPage::ctor() {
    VWFormView::ctor();
    lblBillInfoTitle->setText(CELocalizedText::textForKey(infoTitleKey()));
    lblAmountTitle->setText(CELocalizedText::textForKey("Billing.Confirm.Amount"));
    lblCardNumberTitle->setText(CELocalizedText::textForKey("Billing.Confirm.Card"));
    for (auto& label : {lblBillInfo, lblAmount, lblCardNumber, lblBillInfoTitle, lblAmountTitle, lblCardNumberTitle})
        label->setTextAlignment(kv::ui::TextAlignment::Natural);
    btnAccept->setTitle(CELocalizedText::textForKey("Billing.Confirm.Accept"));
    btnReject->setTitle(CELocalizedText::textForKey("Billing.Confirm.Reject"));

    // fill comes last, after the captions and buttons are set, because showAmount may hide the
    // accept button that was just titled.
    fill();
}

void WVConfirmsViewPage::fill() {
    auto screen = this->screen();
    // Without a controller or a payment the values stay as the layout has them, while the captions
    // above are still set.
    auto payment = screen ? screen->BillPayment() : nullptr;
    if (!payment) return;
    lblBillInfo->setText(
        WAHelper::translateFromBlock("BillType", payment->UtilityBill() ? payment->UtilityBill()->Name() : ""));
    auto card = payment->Card();
    // With no card, the amount is decorated with a null currency.
    showAmount(payment->Amount(), card ? card->Currency() : nullptr);
    // Card digits are shown in Persian form, and no card shows an empty string.
    lblCardNumber->setText(USString::persianizeDigitsInString(card ? card->Number() : std::string()));
}

// An answer without the amount leaves the null amount: nothing to agree to,
// so the page says so and offers no accept.
void WVConfirmsViewPage::showAmount(const kv::Decimal& amount, const std::shared_ptr<OMCurrency>& currency) {
    hasAmount_ = !DecimalExtender::isNull(amount);
    lblAmount->setText(hasAmount_ ? WAHelper::decorateAmount(amount, currency)
                                  : CELocalizedText::textForKey("Payment.Confirm.NoAmount"));
    btnAccept->setHidden(!hasAmount_);
}

void WVConfirmsViewPage::btnAccept_Clicked(const kv::ObjectPtr&) {
    // This is checked here as well as by hiding the button, so a missing amount cannot reach
    // accept.
    if (!hasAmount_) return;
    if (auto screen = this->screen()) screen->accept();
}

void WVConfirmsViewPage::btnReject_Clicked(const kv::ObjectPtr&) {
    // Reject goes through the back handling, which dismisses the dialog without calling the closed
    // callback.
    if (auto screen = this->screen()) screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
}

const kv::ui::Connections& WVConfirmsViewPage::connections() const {
    using Page = WVConfirmsViewPage;
    // The table is built once and shared by every instance, with the form's own connections first.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblBillInfo", &Page::lblBillInfo),
                                               kv::ui::outlet("lblAmount", &Page::lblAmount),
                                               kv::ui::outlet("lblCardNumber", &Page::lblCardNumber),
                                               kv::ui::outlet("lblBillInfoTitle", &Page::lblBillInfoTitle),
                                               kv::ui::outlet("lblAmountTitle", &Page::lblAmountTitle),
                                               kv::ui::outlet("lblCardNumberTitle", &Page::lblCardNumberTitle),
                                               kv::ui::outlet("btnAccept", &Page::btnAccept),
                                               kv::ui::outlet("btnReject", &Page::btnReject),
                                               kv::ui::action("btnAccept_Clicked:", &Page::btnAccept_Clicked),
                                               kv::ui::action("btnReject_Clicked:", &Page::btnReject_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WVConfirmsViewPage);
