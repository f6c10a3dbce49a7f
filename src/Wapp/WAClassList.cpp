/*
 * Makes the shell's page, dialog and widget classes known to the current class registry under
 * their own names. The view framework's list and the dialogs' list register first, then each shell
 * class is added with the delegate or data-source roles it takes on. Classes given no roles are
 * registered by name alone.
 */
#include "src/Wapp/WAClassList.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWClassList.h"
#include "src/View/VWListClasses.h"
#include "src/Wapp/Viewers/Dialogs/DGClassList.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterViewPage.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"
#include "src/Wapp/Viewers/Widgets/WDWelcome.h"

void WAClassList::registerAll() {
    // The framework's and the dialogs' lists go in before the shell's own classes.
    VWClassList::registerAll();
    DGClassList::registerAll();
    // Every registration below goes to this one registry instance.
    auto& registry = kv::ui::ClassRegistry::Current();
    registry.registerClass<WASignInViewPageA>("WASignInViewPageA", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASignInViewPageB>("WASignInViewPageB", kv::ui::ClassRoleTextFieldDelegate);
    // Three role flags combined by bitwise OR: this page is a text-field delegate and also its
    // table's data source and delegate.
    registry.registerClass<WAWaitOnViewPage>("WAWaitOnViewPage", kv::ui::ClassRoleTextFieldDelegate |
                                                                     kv::ui::ClassRoleTableDataSource |
                                                                     kv::ui::ClassRoleTableDelegate);
    // The wait page's cell class is registered by name only, with no role, as are the grouper and
    // the welcome widget.
    registry.registerClass<WAWaitOnViewPageTableCell>("WAWaitOnViewPageTableCell");
    registry.registerClass<DGFilterIEViewPage>("DGFilterIEViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<DGFilterSOViewPage>("DGFilterSOViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageA>("WASquareViewPageA", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageE>("WASquareViewPageE", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageF>("WASquareViewPageF", kv::ui::ClassRoleTextFieldDelegate);
    // Pages B, C and D share the list-page role set defined in the view framework's class list.
    registry.registerClass<WASquareViewPageB>("WASquareViewPageB", VWListClasses::kListPageRoles);
    registry.registerClass<WASquareDposGrouper>("WASquareDposGrouper");
    registry.registerClass<WASquareViewPageC>("WASquareViewPageC", VWListClasses::kListPageRoles);
    registry.registerClass<WASquareViewPageD>("WASquareViewPageD", VWListClasses::kListPageRoles);
    // The welcome widget.
    registry.registerClass<WDWelcome>("WDWelcome");
}
