// The date picker: where its wheels open, the day held within the month of
// the chosen year, and what Done and back hand over.
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"
#include "tests/flows/dialogs/DialogTestSupport.h"

namespace {

// open() builds a picker on the given day, or with no day. The handler records every date handed
// over and whether the picker was still on top at that moment.
class DatePickerDialog : public dialogtest::DialogTest {
protected:
    void open(std::optional<kv::Date> date) {
        dialog = std::make_shared<DGDatePickerViewController>(date, [this](const kv::Date& d) {
            picked.push_back(d);
            // Each call overwrites this flag, so only the last handed date's value is kept.
            pickedWhileShown = onTop() == dialog;
        });
        present(dialog);
        ASSERT_TRUE(dialog->page());
        wheels = dialog->page()->pcvDate;
    }
    // Rows of the year, month and day wheels, in that order.
    std::vector<int> rows() const {
        return {wheels->selectedRowInComponent(0), wheels->selectedRowInComponent(1),
                wheels->selectedRowInComponent(2)};
    }

    std::shared_ptr<DGDatePickerViewController> dialog;
    std::shared_ptr<kv::ui::PickerView> wheels;
    std::vector<kv::Date> picked;
    bool pickedWhileShown = false;
};

TEST_P(DatePickerDialog, OpensOnTheGivenDay) {
    open(DateExtender::dateFromPersianDateComponent(1355, 12, 29));
    // 1355/12/29 gives row 99 (1454 - 1355), row 11 and row 28. Each wheel counts from zero, and
    // the year wheel counts down.
    EXPECT_EQ(rows(), (std::vector<int>{99, 11, 28}));
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    open(DateExtender::dateFromPersianDateComponent(1454, 1, 1));
    EXPECT_EQ(rows(), (std::vector<int>{0, 0, 0}));
    // With no date, the wheels open on today.
    open(std::nullopt);
    const auto today = DateExtender::persianDateComponent(DateExtender::now());
    EXPECT_EQ(rows(), (std::vector<int>{1454 - today.year, today.month - 1, today.day - 1}));
}

TEST_P(DatePickerDialog, DayStaysWithinTheMonthOfTheYear) {
    open(DateExtender::dateFromPersianDateComponent(1402, 7, 10));
    struct Step {
        int wheel, row;
        std::vector<int> after;
    };
    // Each step spins one wheel and then checks all three. The day is cut to the last day of the
    // chosen month in that year. A day that was cut is not brought back when the month changes:
    // month 1 stays on day 30 until the day wheel is spun to 31.
    const std::vector<Step> steps = {
        {2, 30, {1454 - 1402, 6, 29}},   // day 31 of month 7: day 30
        {1, 0, {1454 - 1402, 0, 29}},    // month 1 keeps day 30
        {2, 30, {1454 - 1402, 0, 30}},   // and takes day 31
        {1, 11, {1454 - 1402, 11, 28}},  // month 12 of 1402: day 29
        {0, 1454 - 1403, {1454 - 1403, 11, 28}},
        {2, 29, {1454 - 1403, 11, 29}},           // 1403 is a leap year: day 30 stays
        {0, 1454 - 1404, {1454 - 1404, 11, 28}},  // and 1404 is not
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("wheel " + std::to_string(s.wheel) + " row " + std::to_string(s.row));
        ASSERT_TRUE(driver.spin(wheels, s.wheel, s.row));
        driver.settle();
        EXPECT_EQ(rows(), s.after);
    }
    // Sets 1403/12/30, at rows 51 and 29, before Done. This is day 30 of month 12, which only a
    // leap year keeps.
    ASSERT_TRUE(driver.spin(wheels, 0, 1454 - 1403));
    ASSERT_TRUE(driver.spin(wheels, 2, 29));
    shoot("date-picker");
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
    driver.settle();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_TRUE(pickedWhileShown) << "the handler runs before the dialog leaves";
    // The handed date is read back as Persian parts, so its time of day does not matter.
    EXPECT_EQ(DateExtender::persianDateComponent(picked[0]), (CEPersianDateComponent{1403, 12, 30}));
    EXPECT_EQ(onTop(), root);
}

TEST_P(DatePickerDialog, WheelsShowDigitsOfTheLanguage) {
    open(DateExtender::dateFromPersianDateComponent(1400, 5, 9));
    // Year 1400 is row 54 of wheel 0, month 5 is row 4 of wheel 1, and day 9 is row 8 of wheel 2.
    const auto year = kv::ui::TestDriver::textOf(wheels->viewForRow(1454 - 1400, 0));
    const auto month = kv::ui::TestDriver::textOf(wheels->viewForRow(4, 1));
    const auto day = kv::ui::TestDriver::textOf(wheels->viewForRow(8, 2));
    EXPECT_EQ(year, persian ? "\u06F1\u06F4\u06F0\u06F0" : "1400");
    EXPECT_EQ(day, persian ? "\u06F9" : "9");
    EXPECT_EQ(month, DateExtender::persianMonths().at(4)) << "month names stay Persian";
}

TEST_P(DatePickerDialog, BackHandsNothingOver) {
    open(DateExtender::dateFromPersianDateComponent(1400, 5, 9));
    // The day is changed before Back, yet the handler is never called.
    ASSERT_TRUE(driver.spin(wheels, 2, 20));
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(onTop(), root);
}

INSTANTIATE_TEST_SUITE_P(Languages, DatePickerDialog, ::testing::Values("fa", "en"));

}  // namespace
