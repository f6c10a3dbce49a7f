/*
 * Registers the list and information classes by name with the current class registry. Each page
 * class is given the roles its table and gestures need.
 */
#include "src/View/VWListClasses.h"

#include <mutex>

#include "src/View/VWExpandableListView.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewInner.h"
#include "src/View/VWInfoViewWide.h"
#include "src/View/VWItemViewPage.h"
#include "src/View/VWListView.h"
#include "src/View/VWListViewInner.h"
#include "src/View/VWViewCell.h"

void VWListClasses::registerAll() {
    // call_once makes repeated or concurrent calls register the classes only once.
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace kv::ui;
        auto& registry = ClassRegistry::Current();
        registry.registerClass<VWInfoViewInner>("VWInfoViewInner");
        registry.registerClass<VWInfoViewCell>("VWInfoViewCell");
        registry.registerClass<VWInfoViewWide>("VWInfoViewWide");
        // The item page takes only the table data source and delegate roles. The list pages also
        // become gesture recogniser delegates through kListPageRoles.
        registry.registerClass<VWItemViewPage>("VWItemViewPage", ClassRoleTableDataSource | ClassRoleTableDelegate);
        registry.registerClass<VWListViewInner>("VWListViewInner");
        registry.registerClass<VWViewCell>("VWViewCell");
        registry.registerClass<VWListView>("VWListView", kListPageRoles);
        registry.registerClass<VWExpandableListView>("VWExpandableListView", kListPageRoles);
    });
}
