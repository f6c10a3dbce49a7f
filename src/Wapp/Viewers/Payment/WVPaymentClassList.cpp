/*
 * Registers the payment screens' page, cell, grouper and list classes with the current UI class
 * registry under their own class names, so layouts can create them by name. The four view pages
 * get the text-field delegate role, the two lists get the list page roles, and the cells and
 * groupers get no role. Because of the function-local once_flag, registration runs at most once
 * per process, even when registerAll is called repeatedly or from several threads.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWListClasses.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewPage.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVShopingGrouper.h"
#include "src/Wapp/Viewers/Payment/WVShopingViewList.h"
#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewList.h"

void WVPaymentClassList::registerAll() {
    static std::once_flag once;
    // If the lambda throws, std::call_once leaves the flag unset, so the next call to registerAll
    // tries the whole registration again.
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        registry.registerClass<WVBillingsViewPage>("WVBillingsViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WVConfirmsViewPage>("WVConfirmsViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WVConfirmzViewPage>("WVConfirmzViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WVPaymentsViewPage>("WVPaymentsViewPage", kv::ui::ClassRoleTextFieldDelegate);
        registry.registerClass<WVProfileViewCell>("WVProfileViewCell");
        registry.registerClass<WVElementViewCell>("WVElementViewCell");
        registry.registerClass<WETransactionsGrouper>("WETransactionsGrouper");
        registry.registerClass<WETransactionsViewList>("WETransactionsViewList", VWListClasses::kListPageRoles);
        registry.registerClass<WVShopingGrouper>("WVShopingGrouper");
        registry.registerClass<WVShopingViewList>("WVShopingViewList", VWListClasses::kListPageRoles);
    });
}
