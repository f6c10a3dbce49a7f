/*
 * Drives the shared filter dialog; Kind supplies the layout, the text keys and the result key for
 * the deposit. On load it labels the gadgets and gives both amounts the IRR currency, with the
 * page as their text field handler. The date buttons and the deposit chooser open modal screens on
 * the app's navigation controller. Their callbacks hold weak references and store each pick in
 * minDate_, maxDate_ or deposit_ and in the gadgets. Done requires at least one filled gadget,
 * builds the dictionary from the filled ones and closes.
 */
#include "src/Wapp/Viewers/Dialogs/DGFilterViewController.h"

#include <cstdio>

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWLayoutName.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/WAWapp.h"

namespace {

// A null gadget, or a null or empty value, counts as not filled.
bool filled(const ZNValidatable* gadget) {
    if (!gadget) return false;
    auto value = gadget->Value();
    return value && !value->empty();
}

}  // namespace

void DGFilterViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<DGFilterViewPage>(kind_.pageLayout);
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    showDoneItem();

    page->btnMinDate->setText(CELocalizedText::textForKey("MinDate"));
    page->btnMaxDate->setText(CELocalizedText::textForKey("MaxDate"));
    page->btnDeposit->setTitle(CELocalizedText::textForKey(kind_.chooserTitle));
    page->btnDeposit->setImage(kv::ui::Image::named("transfer-st.png"));
    // Until a deposit is chosen, both amounts use the currency with the sign "IRR"; depositChosen
    // replaces it with the deposit's own currency.
    auto home = OMCurrencyRepository::Current()->getBySign("IRR");
    // Gives both amount fields the same setup, each with its own hint key.
    for (auto [amount, hint] : {std::pair{page->txtMinAmount, "MinAmount"}, {page->txtMaxAmount, "MaxAmount"}}) {
        amount->setTextFieldEventHandler(page);
        amount->setHint(CELocalizedText::textForKey(hint));
        amount->setCurrency(home);
    }
}

void DGFilterViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    if (MyHeaderText()) MyHeaderText()->setText(CELocalizedText::textForKey("HT.Dialog.FilterInfo"));
}

void DGFilterViewController::minDatePicked(const kv::Date& date) {
    minDate_ = date;
    if (auto page = this->page()) {
        page->btnMinDate->setDate(date);
        page->btnMinDate->setText(DateExtender::dayTitle(date));
    }
}

void DGFilterViewController::maxDatePicked(const kv::Date& date) {
    maxDate_ = date;
    if (auto page = this->page()) {
        page->btnMaxDate->setDate(date);
        page->btnMaxDate->setText(DateExtender::dayTitle(date));
    }
}

void DGFilterViewController::openDatePicker(bool max) {
    // The picker is presented on the app's navigation controller; with no current app, nothing
    // opens.
    auto app = WAWapp::Current();
    if (!app) return;
    auto weak = weakSelf(this);
    auto picker =
        std::make_shared<DGDatePickerViewController>(max ? maxDate_ : minDate_, [weak, max](const kv::Date& d) {
            auto self = weak.lock();
            if (!self) return;
            if (max) self->maxDatePicked(d);
            else self->minDatePicked(d);
        });
    app->NavigationController()->presentModalViewController(picker, true);
}

void DGFilterViewController::openChooser() {
    auto app = WAWapp::Current();
    if (!app) return;
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndViewName(
        OMDepositRepository::Current()->getAsSource(), CELocalizedText::textForKey(kind_.chooserName));
    auto weak = weakSelf(this);
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        if (auto self = weak.lock()) self->depositChosen(item);
    });
    app->NavigationController()->presentModalViewController(chooser, true);
}

void DGFilterViewController::depositChosen(const CETitleValuePtr& item) {
    // A null item, or a value that is not an OMDeposit, leaves the earlier choice and the
    // currencies untouched.
    auto deposit = item ? item->Value().objectAs<OMDeposit>() : nullptr;
    auto page = this->page();
    if (!deposit || !page) return;
    deposit_ = deposit;
    page->btnDeposit->setCoeur(item);
    page->txtMinAmount->setCurrency(deposit->Currency());
    page->txtMaxAmount->setCurrency(deposit->Currency());
}

// Judges the gadgets, not the stored members, so a gadget with a non-empty value counts as filled.
bool DGFilterViewController::anyFilled() const {
    auto page = this->page();
    if (!page) return false;
    return filled(page->btnMinDate.get()) || filled(page->btnMaxDate.get()) || filled(page->txtMinAmount.get()) ||
           filled(page->txtMaxAmount.get()) || filled(page->btnDeposit.get());
}

kv::Dictionary DGFilterViewController::result() const {
    kv::Dictionary result;
    auto page = this->page();
    if (!page) return result;
    auto day = [](const kv::Date& date) {
        auto c = DateExtender::persianDateComponent(date);
        char text[16];
        std::snprintf(text, sizeof text, "%4d%.2d%.2d", c.year, c.month, c.day);
        return std::string(text);
    };
    // A key is added only when both the gadget is filled and the stored value is set; a picked
    // 1403/5/9 becomes "14030509".
    if (filled(page->btnMinDate.get()) && minDate_) result["MinDate"] = day(*minDate_);
    if (filled(page->btnMaxDate.get()) && maxDate_) result["MaxDate"] = day(*maxDate_);
    // The amounts come from each gadget's Amount(), not from the text.
    if (filled(page->txtMinAmount.get())) result["MinAmount"] = page->txtMinAmount->Amount();
    if (filled(page->txtMaxAmount.get())) result["MaxAmount"] = page->txtMaxAmount->Amount();
    // The deposit goes under the Kind's key, "Target" or "Deposit".
    if (filled(page->btnDeposit.get()) && deposit_) result[kind_.resultKey] = kv::ObjectPtr(deposit_);
    return result;
}

void DGFilterViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    auto navigation = navigationController();
    // After a Back pop, the next line returns, because the tag is not Done.
    if (tag == kHeaderItemBack && navigation) navigation->popViewControllerAnimated(true);
    if (tag != kHeaderItemDone) return;
    // With nothing filled, a popup is shown and the dialog stays open.
    if (!anyFilled()) {
        UIAlertViewExtender::popup(CELocalizedText::textForKey("Msg.Filter"));
        return;
    }
    // Built before the pop: the page goes with the dialog.
    const kv::Value answer(result());
    // The answer is captured by value, so the lambda does not touch the page when it runs.
    closeWithResult([answer] { return answer; });
}
