/*
 * Registers the deposit, card and loan pages in the platform class registry, under their own class
 * names and after the app-wide classes. Each class gets the roles it plays: info pages take the
 * table data source and delegate roles, list pages take the shared list-page roles, and the two
 * form pages take only the text field delegate role.
 */
#include "src/Wapp/Viewers/VC/WEClassList.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWListClasses.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewPage.h"
#include "src/Wapp/WAClassList.h"

void WEClassList::registerAll() {
    // The app-wide classes go first, so a screen that calls only this still has both sets
    // registered.
    WAClassList::registerAll();
    using namespace kv::ui;
    auto& registry = ClassRegistry::Current();
    // Role flags are bits, so the two table roles combine with OR.
    constexpr unsigned infoRoles = ClassRoleTableDataSource | ClassRoleTableDelegate;
    constexpr unsigned listRoles = VWListClasses::kListPageRoles;
    registry.registerClass<WEItemCardViewPageA>("WEItemCardViewPageA", infoRoles);
    registry.registerClass<WEItemCardViewPageB>("WEItemCardViewPageB", listRoles);
    registry.registerClass<WEItemDposViewPageA>("WEItemDposViewPageA", infoRoles);
    registry.registerClass<WEItemDposViewPageB>("WEItemDposViewPageB", listRoles);
    registry.registerClass<WEItemDposViewPageC>("WEItemDposViewPageC", listRoles);
    registry.registerClass<WEItemDposViewPageD>("WEItemDposViewPageD", listRoles);
    registry.registerClass<WEItemDposViewPageE>("WEItemDposViewPageE", listRoles);
    registry.registerClass<WEItemLoanViewPageA>("WEItemLoanViewPageA", infoRoles);
    // The second loan page is a form, so it gets the text field role rather than the info roles of
    // the first loan page.
    registry.registerClass<WEItemLoanViewPageB>("WEItemLoanViewPageB", ClassRoleTextFieldDelegate);
    registry.registerClass<WEPeriodicViewPage>("WEPeriodicViewPage", ClassRoleTextFieldDelegate);
}
