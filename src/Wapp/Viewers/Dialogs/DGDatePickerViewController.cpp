/*
 * Modal controller around the date page. On load it splits the starting date into Persian year,
 * month and day and moves the three wheels to them. On Done it reads the wheels back into a date,
 * stores it and calls the handler. Every header item then dismisses the dialog.
 */
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

DGDatePickerViewController::DGDatePickerViewController(std::optional<kv::Date> date, Handler handler)
    : handler_(std::move(handler)), date_(date ? *date : DateExtender::now()) {}

void DGDatePickerViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<DGDatePickerViewPage>("DGDatePickerViewPage");
    if (!page) return;
    const auto day = DateExtender::persianDateComponent(date_);
    // The year row comes from rowOfYear, the inverse of yearOfRow used on Done. Month and day are
    // one-based but rows are zero-based, so month 7, day 15 selects rows 6 and 14.
    page->pcvDate->selectRow(DGPersianWheels::rowOfYear(day.year), 0, false);
    page->pcvDate->selectRow(day.month - 1, 1, false);
    page->pcvDate->selectRow(day.day - 1, 2, false);
    showDoneItem();
}

void DGDatePickerViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Dialog.DP"));
}

void DGDatePickerViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    auto page = this->page();
    // Only Done reads the wheels and calls the handler, and only if the page exists; any other tag
    // goes straight to the dismissal.
    if (tag == kHeaderItemDone && page) {
        auto& wheels = *page->pcvDate;
        date_ = DateExtender::dateFromPersianDateComponent(DGPersianWheels::yearOfRow(wheels.selectedRowInComponent(0)),
                                                           wheels.selectedRowInComponent(1) + 1,
                                                           wheels.selectedRowInComponent(2) + 1);
        if (handler_) handler_(date_);
    }
    // Kept alive until it has left the screen.
    auto self = selfController();
    // Every tag reaches this line, Done included, after its handler has run.
    dismissModalViewControllerAnimated(true);
}
