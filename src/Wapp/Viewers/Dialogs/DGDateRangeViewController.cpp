/*
 * Controller for the date range dialog. On load it adds an empty-value validator to each date
 * button and sets their placeholder texts. A tap reaches openDatePicker and then pickDate, which
 * presents a date picker. The picker's handler writes the picked day into minDate_ or maxDate_ and
 * updates that button. Done checks the validators, both dates and their order, then closes with
 * both days as texts.
 */
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewController.h"

#include <cstdio>
#include <tuple>

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"

namespace {

// Pads the year to width 4 with spaces, and the month and day to two digits with zeros: 1403, 5, 9
// gives "14030509".
std::string persianDayText(const kv::Date& date) {
    const auto day = DateExtender::persianDateComponent(date);
    char text[16];
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", day.year, day.month, day.day);
    return text;
}

// Only the days are handed on, so only the days are compared: the same day
// is a range whichever bound was picked first.
bool dayIsAfter(const kv::Date& first, const kv::Date& last) {
    const auto a = DateExtender::persianDateComponent(first);
    const auto b = DateExtender::persianDateComponent(last);
    // Tuples compare field by field, so 1403/05/09 against 1403/05/10 is not after; equal days
    // pass.
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

}  // namespace

void DGDateRangeViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<DGDateRangeViewPage>("DGDateRangeViewPage");
    if (!page) return;
    showDoneItem();
    // Each button gets its own validator, with its own message key, for an empty value.
    includeValidator(
        std::make_shared<ZNEmptyValueValidator>(page->btnMinDate, CELocalizedText::textForKey("EVV.DR.MinDate")));
    includeValidator(
        std::make_shared<ZNEmptyValueValidator>(page->btnMaxDate, CELocalizedText::textForKey("EVV.DR.MaxDate")));
    page->btnMinDate->setText(CELocalizedText::textForKey("MinDate"));
    page->btnMaxDate->setText(CELocalizedText::textForKey("MaxDate"));
}

void DGDateRangeViewController::openDatePicker(bool max) {
    auto page = this->page();
    if (!page) return;
    if (max) pickDate(page->btnMaxDate, &DGDateRangeViewController::maxDate_);
    else pickDate(page->btnMinDate, &DGDateRangeViewController::minDate_);
}

void DGDateRangeViewController::pickDate(const std::shared_ptr<GTDatePicker>& button,
                                         std::optional<kv::Date> DGDateRangeViewController::*bound) {
    // The handler holds only weak references, so the picker keeps neither this controller nor the
    // button alive. If either has gone, the handler does nothing.
    auto weak = weakSelf(this);
    std::weak_ptr<GTDatePicker> weakButton = button;
    auto picker =
        std::make_shared<DGDatePickerViewController>(this->*bound, [weak, weakButton, bound](const kv::Date& d) {
            auto self = weak.lock();
            auto target = weakButton.lock();
            if (!self || !target) return;
            (*self).*bound = d;
            target->setDate(d);
            target->setText(DateExtender::dayTitle(d));
        });
    presentModalViewController(picker, true);
}

void DGDateRangeViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Dialog.DR"));
}

void DGDateRangeViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    // Back pops without a result.
    if (tag == kHeaderItemBack) {
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    // Done goes no further when validation fails or either date is missing.
    if (tag != kHeaderItemDone || !validate() || !minDate_ || !maxDate_) return;
    // A start day after the end day shows an alert and keeps the dialog open.
    if (dayIsAfter(*minDate_, *maxDate_)) {
        auto alert = UIAlertViewExtender::createWithBlocks();
        alert->setMessage(CELocalizedText::textForKey("Invalid.Date.MinMax"));
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
        alert->show();
        return;
    }
    // The lambda reads minDate_ and maxDate_ through this when it runs; the check above has
    // ensured both are set.
    closeWithResult([this] {
        return kv::Value(kv::Dictionary{{"MinDate", kv::Value(persianDayText(*minDate_))},
                                        {"MaxDate", kv::Value(persianDayText(*maxDate_))}});
    });
}
