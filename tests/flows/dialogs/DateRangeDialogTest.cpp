// The date range dialog: both days needed, the first not after the last
// (the same day in either order is a range), the days handed back as
// "%4d%.2d%.2d" texts after the dialog has gone, nothing on back.
#include "halvik/Core/USString.h"
#include "platform/render/TextPainter.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"
#include "tests/flows/dialogs/DatePickerWheels.h"
#include "tests/flows/dialogs/DialogTestSupport.h"

namespace {

class DateRangeDialog : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = std::make_shared<DGDateRangeViewController>();
        dialog->setOnViewControllerClosed([this](const kv::ObjectPtr& sender, const kv::Value& result) {
            EXPECT_EQ(sender, dialog);
            closedOnTop = nav->topViewController() == root;
            results.push_back(result);
        });
        push(dialog);
        page = dialog->page();
        ASSERT_TRUE(page);
    }
    // The customer taps a bound's button and picks the day on the wheels.
    void pick(const std::shared_ptr<GTDatePicker>& button, int year, int month, int day) {
        ASSERT_TRUE(driver.tap(button->Clickable()));
        auto picker = std::dynamic_pointer_cast<DGDatePickerViewController>(onTop());
        ASSERT_TRUE(picker);
        dialogtest::spinToDayAndDone(driver, *picker, year, month, day);
        ASSERT_EQ(onTop(), dialog);
    }
    void done() {
        dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
        driver.settle();
    }

    std::shared_ptr<DGDateRangeViewController> dialog;
    std::shared_ptr<DGDateRangeViewPage> page;
    std::vector<kv::Value> results;
    bool closedOnTop = false;
};

TEST_P(DateRangeDialog, HandsBackBothDaysAsTexts) {
    EXPECT_EQ(kv::ui::TestDriver::textOf(page->btnMinDate->ItemTitle()), text("MinDate"));
    shoot("date-range-empty");
    pick(page->btnMinDate, 1454, 1, 5);
    pick(page->btnMaxDate, 1454, 3, 1);
    const auto title = page->btnMinDate->ItemTitle();
    const auto shown = kv::ui::TestDriver::textOf(title);
    EXPECT_EQ(shown, DateExtender::dayTitle(DateExtender::dateFromPersianDateComponent(1454, 1, 5)));
    // Month before year in the interface's reading order: left of it in
    // English, right of it in Persian (as the title is drawn).
    const bool persian = GetParam() == "fa";
    ASSERT_EQ(title->isRightToLeft(shown), persian);
    kv::render::TextPainter painter;
    const auto insideOf = [&](const std::string& part) {
        const size_t at = shown.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        // After the part's first letter: inside its run whichever way it runs.
        const size_t letter = static_cast<unsigned char>(part[0]) < 0x80 ? 1 : 2;
        return painter.caretOffset(shown, at + letter, title->font(), 0, persian);
    };
    const double month = insideOf(DateExtender::persianMonths()[0]);
    const double year = insideOf(USString::persianizeDigitsInString("1454"));
    if (persian) EXPECT_GT(month, year);
    else EXPECT_LT(month, year);
    shoot("date-range");
    done();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(closedOnTop);
    EXPECT_EQ(results[0]["MinDate"].asText(), "14540105");
    EXPECT_EQ(results[0]["MaxDate"].asText(), "14540301");
}

TEST_P(DateRangeDialog, RefusesMissingAndReversedDays) {
    done();
    EXPECT_EQ(takeAlert(), text("EVV.DR.MinDate"));
    pick(page->btnMaxDate, 1400, 6, 10);
    done();
    EXPECT_EQ(takeAlert(), text("EVV.DR.MinDate")) << "the \"from\" day is asked for first";
    pick(page->btnMinDate, 1400, 6, 11);
    done();
    EXPECT_EQ(takeAlert(), text("Invalid.Date.MinMax"));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(onTop(), dialog) << "the dialog stays";
}

TEST_P(DateRangeDialog, TheSameDayInEitherOrderIsARange) {
    // Each pick carries the time of day it was made: "to" picked first,
    // "from" a few seconds later on the same day.
    // The day carries the clock's time of day: near midnight the pair goes
    // the other way round the day's instant so both stay on that day.
    const double day = DateExtender::dateFromPersianDateComponent(1400, 6, 10).timeIntervalSince1970();
    const bool roomAfter =
        DateExtender::persianDateComponent(kv::Date(day + 5)) == DateExtender::persianDateComponent(kv::Date(day));
    const auto to = kv::Date(roomAfter ? day : day - 5);
    const auto from = kv::Date(roomAfter ? day + 5 : day);
    ASSERT_EQ(DateExtender::persianDateComponent(from), DateExtender::persianDateComponent(to));
    dialog->setMaxDate(to);
    page->btnMaxDate->setDate(to);
    dialog->setMinDate(from);
    page->btnMinDate->setDate(from);
    done();
    EXPECT_EQ(takeAlert(), "");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["MinDate"].asText(), "14000610");
    EXPECT_EQ(results[0]["MaxDate"].asText(), "14000610");
}

TEST_P(DateRangeDialog, BackHandsNothingBack) {
    pick(page->btnMinDate, 1400, 1, 1);
    pick(page->btnMaxDate, 1400, 2, 1);
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(onTop(), root);
}

INSTANTIATE_TEST_SUITE_P(Languages, DateRangeDialog, ::testing::Values("fa", "en"));

}  // namespace
