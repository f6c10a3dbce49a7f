/*
 * Sets up the bill form's page and forwards its buttons. ctor limits both id fields to digits and
 * their lengths, shows them with Persian digits on a number pad, and makes the page their
 * delegate. It also gives the screen its progress overlay and three empty-value validators, and
 * titles the buttons. The source and pay buttons hand off to the screen's chooseCard and payBill.
 */
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"

#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"

void WVBillingsViewPage::ctor() {
    // The base form is set up first, before the fields are configured.
    VWFormView::ctor();
    txtBillingId->TextCoeur()->setMaxTextLength(kBillingIdLength);
    // Digits only; an empty field matches this pattern and is left to the empty-value validators.
    txtBillingId->TextCoeur()->setPattern("^\\d*$");
    txtPaymentId->TextCoeur()->setMaxTextLength(kPaymentIdLength);
    txtPaymentId->TextCoeur()->setPattern("^\\d*$");
    // One shared pointer to this page serves as the delegate for both fields.
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = sharedSelf(this);
    txtBillingId->setTextFieldEventHandler(handler);
    txtPaymentId->setTextFieldEventHandler(handler);
    txtBillingId->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Billing.BillingId"));
    txtPaymentId->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Billing.PaymentId"));
    for (auto& field : {txtBillingId, txtPaymentId}) {
        field->setPersianizeDigits(true);
        field->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
    }

    auto screen = this->screen();
    // Without a screen no overlay is made; the screen's callbacks check for a null overlay before
    // showing or hiding it.
    if (screen) {
        screen->setHudProgressBar(ProgressOverlayExtender::showWithView(
            screen->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    }

    btnSource->setTitle(CELocalizedText::textForKey("Payment.SourceCard"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));

    btnPayment->setTitle(CELocalizedText::textForKey("Billing.Pay"));
    btnBarcode->setTitle(CELocalizedText::textForKey("Billing.Barcode"));

    // The validators cover both ids and the card button, the three things payBill needs before it
    // sends.
    if (screen) {
        screen->includeValidator(std::make_shared<ZNEmptyValueValidator>(
            txtBillingId, CELocalizedText::textForKey("Billing.Validation.BillingId")));
        screen->includeValidator(std::make_shared<ZNEmptyValueValidator>(
            txtPaymentId, CELocalizedText::textForKey("Billing.Validation.PaymentId")));
        screen->includeValidator(
            std::make_shared<ZNEmptyValueValidator>(btnSource, CELocalizedText::textForKey("Billing.Validation.Card")));
    }
    btnBarcode->setEnabled(false);
}

void WVBillingsViewPage::btnSource_Clicked(const kv::ObjectPtr&) {
    // Each button action does nothing when the page has no screen.
    if (auto screen = this->screen()) screen->chooseCard();
}

void WVBillingsViewPage::btnPayment_Clicked(const kv::ObjectPtr&) {
    if (auto screen = this->screen()) screen->payBill();
}

void WVBillingsViewPage::btnBarcode_Clicked(const kv::ObjectPtr&) { UIAlertViewExtender::popup("Not Available Now"); }

const kv::ui::Connections& WVBillingsViewPage::connections() const {
    using Page = WVBillingsViewPage;
    // Built once from the base form's connections plus this page's outlets and actions; their
    // names must match those in the page's layout.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("txtBillingId", &Page::txtBillingId),
                                               kv::ui::outlet("txtPaymentId", &Page::txtPaymentId),
                                               kv::ui::outlet("btnSource", &Page::btnSource),
                                               kv::ui::outlet("btnPayment", &Page::btnPayment),
                                               kv::ui::outlet("btnBarcode", &Page::btnBarcode),
                                               kv::ui::action("btnSource_Clicked:", &Page::btnSource_Clicked),
                                               kv::ui::action("btnPayment_Clicked:", &Page::btnPayment_Clicked),
                                               kv::ui::action("btnBarcode_Clicked:", &Page::btnBarcode_Clicked),
                                           });
    return table;
}

// Registered so the page can be loaded by the name WVBillingsViewPage.
KV_UI_REGISTER_CLASS(WVBillingsViewPage);
