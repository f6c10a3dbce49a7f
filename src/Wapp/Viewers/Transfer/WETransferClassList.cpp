#include "src/Wapp/Viewers/Transfer/WETransferClassList.h"

#include <mutex>

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWClassList.h"
#include "src/Wapp/Viewers/Transfer/WEConfirmationViewPage.h"

void WETransferClassList::registerAll() {
    VWClassList::registerAll();
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = kv::ui::ClassRegistry::Current();
        registry.registerClass<WEConfirmationViewPage>("WEConfirmationViewPage", kv::ui::ClassRoleTextFieldDelegate);
    });
}
