#include "src/Wapp/WAClassList.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWClassList.h"
#include "src/View/VWListClasses.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewPage.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoViewList.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanView.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WEPlanListViewControllers.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewPage.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageB.h"
#include "src/Wapp/Viewers/Widgets/WDWelcome.h"

void WAClassList::registerAll() {
    VWClassList::registerAll();
    auto& registry = kv::ui::ClassRegistry::Current();
    registry.registerClass<WASignInViewPageA>("WASignInViewPageA", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASignInViewPageB>("WASignInViewPageB", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WAWaitOnViewPage>("WAWaitOnViewPage", kv::ui::ClassRoleTextFieldDelegate |
                                                                     kv::ui::ClassRoleTableDataSource |
                                                                     kv::ui::ClassRoleTableDelegate);
    registry.registerClass<WAWaitOnViewPageTableCell>("WAWaitOnViewPageTableCell");
    registry.registerClass<WEStandingOIViewPageA>("WEStandingOIViewPageA", VWListClasses::kListPageRoles);
    registry.registerClass<WEStandingOIViewPageB>("WEStandingOIViewPageB", VWListClasses::kListPageRoles);
    registry.registerClass<WEStandingOEViewPageA>("WEStandingOEViewPageA",
                                                  kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate);
    registry.registerClass<WEStandingOEViewPageB>("WEStandingOEViewPageB", VWListClasses::kListPageRoles);
    // The information desk and its screens.
    registry.registerClass<WEInfoDeskViewPage>("WEInfoDeskViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WEIbanView>("WEIbanView", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WEBranchInfoFindView>("WEBranchInfoFindView", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WENovaCardViewPage>("WENovaCardViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WENovaDposViewPage>("WENovaDposViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WENovaLoanViewPage>("WENovaLoanViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WECurrencyRateViewPage>("WECurrencyRateViewPage", VWListClasses::kListPageRoles);
    registry.registerClass<WECurrencyViewPage>("WECurrencyViewPage", VWListClasses::kListPageRoles);
    registry.registerClass<WEInterestPlanViewList>("WEInterestPlanViewList", VWListClasses::kListPageRoles);
    registry.registerClass<WELoanPlanViewList>("WELoanPlanViewList", VWListClasses::kListPageRoles);
    registry.registerClass<WEBranchInfoViewList>("WEBranchInfoViewList", VWListClasses::kListPageRoles);
    registry.registerClass<WASquareViewPageA>("WASquareViewPageA", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageE>("WASquareViewPageE", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageF>("WASquareViewPageF", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WASquareViewPageB>("WASquareViewPageB", VWListClasses::kListPageRoles);
    registry.registerClass<WASquareDposGrouper>("WASquareDposGrouper");
    registry.registerClass<WASquareViewPageC>("WASquareViewPageC", VWListClasses::kListPageRoles);
    registry.registerClass<WASquareViewPageD>("WASquareViewPageD", VWListClasses::kListPageRoles);
    // Settings, the card PIN form and the welcome widget.
    registry.registerClass<WESettingsViewPage>("WESettingsViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WESettingzViewPage>("WESettingzViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WEChangePinViewPage>("WEChangePinViewPage", kv::ui::ClassRoleTextFieldDelegate);
    registry.registerClass<WDWelcome>("WDWelcome");
}
