/*
 * Fills the current class registry with the class names that layout files refer to, each with the
 * roles it can serve in a layout's connections. Registration runs once per process however often
 * registerAll is called. The list and information page classes are registered last, through
 * VWListClasses.
 */
#include "src/View/VWClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "plavet/UI/ZNTextField.h"
#include "plavet/UI/ZNView.h"
#include "plavet/UX/UXAutoCompleteTextField.h"
#include "plavet/UX/UXButton.h"
#include "plavet/UX/UXLabel.h"
#include "plavet/UX/UXScrollView.h"
#include "plavet/UX/UXTextField.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTCheckBoxInner.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/Gadgets/GTDigitGrouper.h"
#include "src/View/Gadgets/GTIbanTextField.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWBaseView.h"
#include "src/View/VWFormView.h"
#include "src/View/VWFormViewController.h"
#include "src/View/VWListClasses.h"
#include "src/View/VWListViewController.h"
#include "src/View/VWPanoViewController.h"

void VWClassList::registerAll() {
    static std::once_flag once;
    // Concurrent callers wait for the first call to finish. If the lambda throws, the flag stays
    // unset, so the next call tries again.
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        registry.registerClass<ZNView>("ZNView");
        registry.registerClass<ZNTextField>("ZNTextField");
        registry.registerClass<UXScrollView>("UXScrollView");
        registry.registerClass<UXTextField>("UXTextField");
        // These pages serve as text field delegates, which matches VWBaseView's TextFieldDelegate
        // base; each gadget so marked overrides the edit question itself.
        registry.registerClass<VWBaseView>("VWBaseView", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<VWFormView>("VWFormView", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<GTTextField>("GTTextField", kv::ui::ClassRoleTextFieldDelegate);
        // The screen bases, by name for tools that load a layout with its owner.
        registry.registerClass<VWFormViewController>("VWFormViewController");
        // The paged controller is also registered as a scroll view delegate.
        registry.registerClass<VWPanoViewController>("VWPanoViewController", kv::ui::ClassRoleScrollViewDelegate);
        // Registered through a factory rather than the template, so the controller is made with an
        // empty layout name and returned as a kv::Object.
        registry.registerClass(
            "VWListViewController",
            [] { return std::static_pointer_cast<kv::Object>(std::make_shared<VWListViewController>("")); },
            kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate | kv::ui::ClassRoleTextFieldDelegate);
        // The input gadgets and the in-house library's button, label and auto-complete field.
        registry.registerClass<GTAmountCurrency>("GTAmountCurrency", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<GTIbanTextField>("GTIbanTextField", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<GTDigitGrouper>("GTDigitGrouper", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<GTChooser>("GTChooser");
        registry.registerClass<GTDatePicker>("GTDatePicker");
        registry.registerClass<GTCheckBox>("GTCheckBox");
        registry.registerClass<GTCheckBoxInner>("GTCheckBoxInner");
        registry.registerClass<GTButton>("GTButton");
        registry.registerClass<UXButton>("UXButton");
        registry.registerClass<UXLabel>("UXLabel");
        // Role flags combine with a bitwise or, here making the field both data source and
        // delegate of a table.
        registry.registerClass<UXAutoCompleteTextField>(
            "UXAutoCompleteTextField", kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate);
        // The information and list pages, their cells and contents.
        VWListClasses::registerAll();
    });
}
