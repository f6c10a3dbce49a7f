/*
 * Builds and drives the loan payment form. ctor, run by the controller, titles the buttons and
 * creates the progress overlay the controller uses. It also sets the amount field's currency and
 * registers empty-value validators on the amount and the source chooser. The chooser opens a list
 * of source deposits; an automatic entry goes first when the loan has an automatic payment deposit
 * number, and picking it leaves the screen without a source. The payment button validates the
 * form, reads a non-zero amount and starts an OMLoanPayment whose events go to the controller.
 */
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"
#include "src/Wapp/WAWapp.h"

const OMDepositPtr& WEItemLoanViewPageB::nilDeposit() {
    // Built on the first call and kept for the process. Only its number is used, to recognise the
    // automatic entry when it is picked.
    static const OMDepositPtr deposit = OMDeposit::newWithNumberAndOwnership("0000", 1);
    return deposit;
}

void WEItemLoanViewPageB::ctor() {
    auto screen = this->screen();
    if (!screen) return;
    // Called only for its side effect: the static deposit now exists before the source list needs
    // it.
    nilDeposit();
    if (btnSource) {
        btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcDposForLoanPayment"));
        btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    }
    // The overlay is created on the controller's view and stored there. The controller shows and
    // hides it as payment events arrive.
    auto overlay = ProgressOverlayExtender::showWithView(screen->view(),
                                                         CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
    screen->setHudProgressBar(overlay);
    if (txtAmount) {
        txtAmount->setTextFieldEventHandler(kv::sharedSelf(this));
        // The amount field takes the currency found by the sign "IRR", the same one the details
        // page decorates amounts with.
        txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
    }
    if (btnPayment) {
        btnPayment->setTitle(CELocalizedText::textForKey("Button.LoanPayment"));
        btnPayment->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
    // These validators run in screen->validate() before a payment. Picking the automatic entry
    // also fills the chooser, so that choice passes the source check.
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtAmount, CELocalizedText::textForKey("Transfer.Validation.Amount")));
    screen->includeValidator(std::make_shared<ZNEmptyValueValidator>(
        btnSource, CELocalizedText::textForKey("Transfer.Validation.Source.Dpos")));
}

void WEItemLoanViewPageB::onViewDidLoad() {
    VWFormView::onViewDidLoad();
    setViewName(CELocalizedText::textForKey("HT.ItemLoan.B"));
    auto screen = this->screen();
    // Without the label, the screen or the loan, the description is left unset.
    if (!lblLoan || !screen || !screen->Corn()) return;
    std::string text =
        Extender::replace(CELocalizedText::textForKey("Loan.Payment.Desc"), "{0}", screen->Corn()->Number());
    // Digits become Persian digits in every interface but the English one.
    const bool persian = !Extender::isEnglishInterface();
    if (persian) text = USString::persianizeDigitsInString(text);
    lblLoan->setText(text);
    lblLoan->setTextAlignment(kv::ui::TextAlignment::Natural);
}

void WEItemLoanViewPageB::customize() {
    if (auto screen = this->screen()) VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
}

void WEItemLoanViewPageB::onFooterItemClicked(unsigned tag) {
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_itemloan_b");
}

void WEItemLoanViewPageB::btnSource_Clicked(const kv::ObjectPtr&) {
    auto screen = this->screen();
    if (!screen || !screen->Corn()) return;
    auto items = OMDepositRepository::Current()->getAsSource();
    // An empty automatic payment deposit number leaves the automatic entry out of the list.
    if (!screen->Corn()->AutomaticPaymentDepositNumber().empty()) {
        const std::string automatic = CELocalizedText::textForKey("Loan.AutomaticDeposit");
        auto item = CETitleValue::initWithTitle(automatic, kv::Value(kv::ObjectPtr(nilDeposit())));
        item->setLabel(automatic);
        // Inserted at the front, ahead of the repository's deposits.
        items.insert(items.begin(), item);
    }
    auto list = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        items, {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceDpos"))},
                {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    // The list's callback keeps only weak references. With the screen gone a pick does nothing,
    // and with the chooser gone the source is still set.
    std::weak_ptr<WEItemLoanViewController> weakScreen = screen;
    std::weak_ptr<GTChooser> weakChooser = btnSource;
    list->setOnItemSelected([weakScreen, weakChooser](const CETitleValuePtr& item) {
        auto owner = weakScreen.lock();
        if (!owner || !item) return;
        auto deposit = item->Value().objectAs<OMDeposit>();
        // Recognised by comparing numbers with the shared deposit. The automatic entry sets no
        // source, and any other pick sets the chosen deposit.
        const bool automatic = deposit && Extender::equalsWith(deposit->Number(), nilDeposit()->Number());
        owner->setSource(automatic ? nullptr : deposit);
        if (auto chooser = weakChooser.lock()) chooser->setCoeur(item);
    });
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->presentModalViewController(list, true);
}

void WEItemLoanViewPageB::btnPayment_Clicked(const kv::ObjectPtr& sender) {
    (void)sender;
    auto screen = this->screen();
    // validate() runs the two empty-value validators from ctor. If it fails, no payment is made.
    if (!screen || !screen->validate() || !txtAmount) return;
    // An instalment of 0 is refused as a transfer of 0 is, after the validators.
    const auto amount = WETransferSupport::nonZeroAmount(*txtAmount);
    if (!amount) return;
    // The payment holds the screen until it is over; the screen keeps no hold on it.
    auto payment = OMLoanPayment::initWithLoan(screen->Corn(), *amount, screen->Source(), screen);
    // WEBeforeSending::check gets any earlier payment of unknown outcome. execute is called only
    // from the callback handed to it.
    WEBeforeSending::check(payment->earlierUnknownOutcome(), [payment] { payment->execute(); });
}

const kv::ui::Connections& WEItemLoanViewPageB::connections() const {
    // Outlets and actions are bound by name, on top of the form view's own table. The table is
    // built once for the class.
    static const kv::ui::Connections table(
        VWFormView::connections(), {
                                       kv::ui::outlet("lblLoan", &WEItemLoanViewPageB::lblLoan),
                                       kv::ui::outlet("txtAmount", &WEItemLoanViewPageB::txtAmount),
                                       kv::ui::outlet("btnSource", &WEItemLoanViewPageB::btnSource),
                                       kv::ui::outlet("btnPayment", &WEItemLoanViewPageB::btnPayment),
                                       kv::ui::action("btnSource_Clicked:", &WEItemLoanViewPageB::btnSource_Clicked),
                                       kv::ui::action("btnPayment_Clicked:", &WEItemLoanViewPageB::btnPayment_Clicked),
                                   });
    return table;
}

// Registered so the page can be created from its class name.
KV_UI_REGISTER_CLASS(WEItemLoanViewPageB);
