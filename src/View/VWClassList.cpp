#include "src/View/VWClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "plavet/UI/ZNTextField.h"
#include "plavet/UI/ZNView.h"
#include "plavet/UX/UXScrollView.h"
#include "plavet/UX/UXTextField.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWBaseView.h"
#include "src/View/VWFormView.h"
#include "src/View/VWFormViewController.h"
#include "src/View/VWPanoViewController.h"

void VWClassList::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        registry.registerClass<ZNView>("ZNView");
        registry.registerClass<ZNTextField>("ZNTextField");
        registry.registerClass<UXScrollView>("UXScrollView");
        registry.registerClass<UXTextField>("UXTextField");
        registry.registerClass<VWBaseView>("VWBaseView", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<VWFormView>("VWFormView", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<GTTextField>("GTTextField", kv::ui::ClassRoleTextFieldDelegate);
        // The screen bases, by name for tools that load a layout with its owner.
        registry.registerClass<VWFormViewController>("VWFormViewController");
        registry.registerClass<VWPanoViewController>("VWPanoViewController", kv::ui::ClassRoleScrollViewDelegate);
    });
}
