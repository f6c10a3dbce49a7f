/*
 * Data source and delegate for the three Persian date wheels. The year row count comes from
 * DGPersianWheels, and the month rows from DateExtender's month names. The day wheel always has 31
 * rows. After every selection, the page pulls the day wheel back to the last day of the chosen
 * month in the chosen year.
 */
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

namespace {
enum Wheel { kYear = 0, kMonth = 1, kDay = 2 };
// The day count never changes; shorter months are handled by clamping on selection.
constexpr int kDayRows = 31;
}  // namespace

int DGDatePickerViewPage::numberOfComponentsInPickerView(kv::ui::PickerView&) { return 3; }

int DGDatePickerViewPage::pickerViewNumberOfRowsInComponent(kv::ui::PickerView&, int component) {
    switch (component) {
        case kYear: return DGPersianWheels::kYearRows;
        case kMonth: return static_cast<int>(DateExtender::persianMonths().size());
        case kDay: return kDayRows;
        default: return 0;
    }
}

std::shared_ptr<kv::ui::View> DGDatePickerViewPage::pickerViewViewForRow(kv::ui::PickerView&, int row, int component,
                                                                         const std::shared_ptr<kv::ui::View>&) {
    if (component == kMonth) {
        const auto months = DateExtender::persianMonths();
        // A row outside the month list gets an empty label.
        return DGPersianWheels::rowView(row >= 0 && row < static_cast<int>(months.size()) ? months[row] : "");
    }
    // Day row 0 shows 1, and year rows show the year from yearOfRow.
    const int number = component == kYear ? DGPersianWheels::yearOfRow(row) : row + 1;
    return DGPersianWheels::rowView(DGPersianWheels::numberText(number));
}

// Any wheel may leave the day past the month's end: a shorter month, or the
// twelfth month of a year that is not a leap year.
void DGDatePickerViewPage::pickerViewDidSelectRow(kv::ui::PickerView& picker, int, int) {
    const int year = DGPersianWheels::yearOfRow(picker.selectedRowInComponent(kYear));
    const int days = DateExtender::numberDaysInMonth(picker.selectedRowInComponent(kMonth) + 1, year);
    // For example, a 30-day month with day row 30 (day 31) selected gives 31 > 30, so row 29 is
    // selected, animated. A non-positive day count from numberDaysInMonth leaves the wheel alone.
    if (days > 0 && picker.selectedRowInComponent(kDay) + 1 > days) picker.selectRow(days - 1, kDay, true);
}

const kv::ui::Connections& DGDatePickerViewPage::connections() const {
    // Built once, on the first call, and layered on the form view's connections.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {kv::ui::outlet("pcvDate", &DGDatePickerViewPage::pcvDate)});
    return table;
}

KV_UI_REGISTER_CLASS(DGDatePickerViewPage);
