#pragma once

#include "platform/ui/TestDriverInput.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"

namespace dialogtest {

// The customer turns the open date picker's wheels to the Persian day (the
// year wheel counts down from 1454) and presses Done.
inline void spinToDayAndDone(kv::ui::TestDriverInput& driver, DGDatePickerViewController& picker, int year, int month,
                             int day) {
    auto wheels = picker.page()->pcvDate;
    driver.spin(wheels, 0, 1454 - year);
    driver.spin(wheels, 1, month - 1);
    driver.spin(wheels, 2, day - 1);
    picker.onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
    driver.settle();
}

}  // namespace dialogtest
