/*
 * Registers each transfer page class in the shared class registry under the name its layout uses,
 * together with the roles it plays. Form pages are registered as text-field delegates. Limit pages
 * are registered as both table data source and table delegate. The registration body runs once per
 * process, however often registerAll is called.
 */
#include "src/Wapp/Viewers/Transfer/WETransferClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewPage.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

void WETransferClassList::registerAll() {
    static std::once_flag once;
    // std::call_once runs the lambda once, even when several threads call at the same time. Every
    // later call returns without doing anything.
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        // These strings must match the names that layouts and loadPages ask for. For example,
        // "WETransferRTGViewPageB" is what WETransferRTGViewController::limitPageClass returns.
        registry.registerClass<WECardTransferViewPage>("WECardTransferViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WEConfirmationViewPage>("WEConfirmationViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WEDposTransferViewPage>("WEDposTransferViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WETransferViewPage>("WETransferViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WETransferNFTViewPageA>("WETransferNFTViewPageA", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WETransferSOTViewPageA>("WETransferSOTViewPageA", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WETransferRTGViewPageA>("WETransferRTGViewPageA", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WETransferACHViewPageA>("WETransferACHViewPageA", kv::ui::ClassRoleTextFieldDelegate);
        // The bitwise OR combines both table roles into one flag set for the limit pages.
        const auto infoRoles = kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate;
        registry.registerClass<WETransferNFTViewPageB>("WETransferNFTViewPageB", infoRoles);
        registry.registerClass<WETransferNFTViewPageC>("WETransferNFTViewPageC", infoRoles);
        registry.registerClass<WETransferSOTViewPageB>("WETransferSOTViewPageB", infoRoles);
        registry.registerClass<WETransferSOTViewPageC>("WETransferSOTViewPageC", infoRoles);
        registry.registerClass<WETransferRTGViewPageB>("WETransferRTGViewPageB", infoRoles);
        registry.registerClass<WETransferACHViewPageB>("WETransferACHViewPageB", infoRoles);
    });
}
