/*
 * Sets up a grouped list page. The page loads its own layout, chosen by screen height, with itself
 * as the layout's owner, then adds the loaded container and finishes its list setup. The layout's
 * table, label, button and indicator outlets are stored in the shared list state rather than in
 * members of this class. setRows hands rows to that state after clearing the table's background.
 */
#include "src/View/VWExpandableListView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"

std::string VWExpandableListView::getNibName() {
    // The same choice is used for both the load and the error message.
    return kv::ui::Screen::Current().prefersTallLayouts() ? "VWExpandableListViewR" : "VWExpandableListView";
}

void VWExpandableListView::setUp(const std::shared_ptr<VWExpandableListView>& page) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(getNibName(), page);
    // If the load fails or no Container outlet is found, the failure is logged and the page is
    // left without content or its finishing setup.
    if (!loaded.ok() || !page->container_) {
        kv::logError("VWExpandableListView: no content in " + getNibName() + " " + loaded.error);
        return;
    }
    // The container joins the page before finishSetUp runs.
    page->addSubview(page->container_);
    page->finishSetUp();
}

void VWExpandableListView::setRows(VWExpandableListView& page, kv::Array rows) {
    // Without a table only the rows are taken.
    if (page.state_.table) page.state_.table->setBackgroundColor(kv::ui::Color::clear());
    page.takeRows(std::move(rows));
}

const kv::ui::Connections& VWExpandableListView::connections() const {
    using Page = VWExpandableListView;
    // Built once; it extends the list page's connections, whose outlet names must match the
    // layout.
    static const kv::ui::Connections table(
        VWListPage::connections(),
        {
            kv::ui::outlet("Container", &Page::container_),
            kv::ui::outletTo<Page, kv::ui::TableView>("ViewTable", [](Page& p, auto t) { p.state_.table = t; }),
            kv::ui::outletTo<Page, kv::ui::Label>("InfoLabel", [](Page& p, auto l) { p.state_.label = l; }),
            kv::ui::outletTo<Page, kv::ui::Button>("BackButton", [](Page& p, auto b) { p.state_.button = b; }),
            kv::ui::outletTo<Page, kv::ui::ActivityIndicatorView>("Indicator",
                                                                  [](Page& p, auto i) { p.state_.indicator = i; }),
            kv::ui::action("btnBackButton_Clicked:", &Page::btnBackButton_Clicked),
        });
    return table;
}

KV_UI_REGISTER_CLASS(VWExpandableListView);
