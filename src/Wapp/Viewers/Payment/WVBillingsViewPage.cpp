#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"

#include "halvik/Extenders/Extender.h"
#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"

namespace {

std::shared_ptr<WVBillingsViewController> screenOf(const VWFormView& page) {
    return std::dynamic_pointer_cast<WVBillingsViewController>(page.MyViewController());
}

}  // namespace

void WVBillingsViewPage::ctor() {
    VWFormView::ctor();
    const auto side = Extender::preferedLanguage() == 0 ? kv::ui::TextAlignment::Left : kv::ui::TextAlignment::Right;
    txtBillingId->TextCoeur()->setMaxTextLength(kBillingIdLength);
    txtBillingId->TextCoeur()->setPattern("^\\d*$");
    txtPaymentId->TextCoeur()->setMaxTextLength(kPaymentIdLength);
    txtPaymentId->TextCoeur()->setPattern("^\\d*$");
    auto handler = std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self());
    txtBillingId->setTextFieldEventHandler(handler);
    txtPaymentId->setTextFieldEventHandler(handler);
    txtBillingId->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Billing.BillingId"));
    txtPaymentId->TextCoeur()->setPlaceholder(CELocalizedText::textForKey("Billing.PaymentId"));
    for (auto& field : {txtBillingId, txtPaymentId}) {
        field->setPersianizeDigits(true);
        field->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        field->TextCoeur()->setTextAlignment(side);
    }

    auto screen = screenOf(*this);
    if (screen) {
        screen->setHudProgressBar(ProgressOverlayExtender::showWithView(
            screen->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    }

    btnSource->setTitle(CELocalizedText::textForKey("Payment.SourceCard"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    std::weak_ptr<WVBillingsViewController> weakScreen = screen;
    btnSource->setOnClicked([weakScreen](const std::shared_ptr<GTChooser>&) {
        if (auto s = weakScreen.lock()) s->chooseCard();
    });

    btnPayment->setTitle(CELocalizedText::textForKey("Billing.Pay"));
    btnPayment->addTarget(this, &WVBillingsViewPage::btnPayment_Clicked, kv::ui::ControlEventTouchUpInside);
    btnBarcode->setTitle(CELocalizedText::textForKey("Billing.Barcode"));
    btnBarcode->addTarget(this, &WVBillingsViewPage::btnBarcode_Clicked, kv::ui::ControlEventTouchUpInside);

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

void WVBillingsViewPage::btnPayment_Clicked(const kv::ObjectPtr&) {
    if (auto screen = screenOf(*this)) screen->payBill();
}

void WVBillingsViewPage::btnBarcode_Clicked(const kv::ObjectPtr&) { UIAlertViewExtender::popup("Not Available Now"); }

bool WVBillingsViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& o) {
    if (name == "txtBillingId") return assignOutlet(txtBillingId, o);
    if (name == "txtPaymentId") return assignOutlet(txtPaymentId, o);
    if (name == "btnSource") return assignOutlet(btnSource, o);
    if (name == "btnPayment") return assignOutlet(btnPayment, o);
    if (name == "btnBarcode") return assignOutlet(btnBarcode, o);
    return VWFormView::setOutlet(name, o);
}
