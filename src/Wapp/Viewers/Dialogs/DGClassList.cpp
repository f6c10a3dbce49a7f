/*
 * Registers the dialog page classes by name in the current class registry. Each registration
 * carries role flags that tell the registry which delegate interfaces the class serves. call_once
 * makes repeated or concurrent calls register only once.
 */
#include "src/Wapp/Viewers/Dialogs/DGClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"

void DGClassList::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        // Role set for the two picker pages: picker data source and delegate, plus text field
        // delegate.
        const unsigned picker =
            kv::ui::ClassRolePickerDataSource | kv::ui::ClassRolePickerDelegate | kv::ui::ClassRoleTextFieldDelegate;
        registry.registerClass<DGCardSecurityViewPage>("DGCardSecurityViewPage", picker);
        registry.registerClass<DGDatePickerViewPage>("DGDatePickerViewPage", picker);
        registry.registerClass<DGDateRangeViewPage>("DGDateRangeViewPage", kv::ui::ClassRoleTextFieldDelegate);
        // The helper page is registered with no role.
        registry.registerClass<DGHelperViewPage>("DGHelperViewPage");
        registry.registerClass<DGNameEditViewPage>("DGNameEditViewPage", kv::ui::ClassRoleTextFieldDelegate);
    });
}
