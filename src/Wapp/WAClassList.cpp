#include "src/Wapp/WAClassList.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWClassList.h"
#include "src/Wapp/Viewers/Dialogs/DGClassList.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"
#include "src/Wapp/Viewers/VC/WASignInViewPageA.h"
#include "src/Wapp/Viewers/VC/WASignInViewPageB.h"

void WAClassList::registerAll() {
    VWClassList::registerAll();
    DGClassList::registerAll();
    auto& registry = kv::ui::ClassRegistry::Current();
    registry.registerClass<WASignInViewPageA>("WASignInViewPageA", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASignInViewPageB>("WASignInViewPageB", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WAWaitOnViewPage>("WAWaitOnViewPage", kv::ui::ClassRoleTextFieldDelegate |
                                                                     kv::ui::ClassRoleTableDataSource |
                                                                     kv::ui::ClassRoleTableDelegate);
    registry.registerClass<WAWaitOnViewPageTableCell>("WAWaitOnViewPageTableCell");
}
