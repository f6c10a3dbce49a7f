#include "src/View/VWExpandableListView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"

std::string VWExpandableListView::getNibName() {
    return kv::ui::Screen::Current().prefersTallLayouts() ? "VWExpandableListViewR" : "VWExpandableListView";
}

std::shared_ptr<VWExpandableListView> VWExpandableListView::newInstanceFromClassName(const std::string& className) {
    auto page = pageOfClass<VWExpandableListView>(className);
    if (!page) return nullptr;
    auto loaded = kv::ui::LayoutLoader::loadNamed(getNibName(), page);
    if (!loaded.ok() || !page->container_) {
        kv::logError("VWExpandableListView: no content in " + getNibName() + " " + loaded.error);
        return page;
    }
    page->addSubview(page->container_);
    page->finishSetUp();
    return page;
}

std::shared_ptr<VWExpandableListView> VWExpandableListView::newInstanceFromClassNameAndDataSource(
    const std::string& className, const kv::Array& rows) {
    auto page = newInstanceFromClassName(className);
    if (!page) return nullptr;
    if (page->state_.table) page->state_.table->setBackgroundColor(kv::ui::Color::clear());
    page->takeRows(rows);
    return page;
}

const kv::ui::Connections& VWExpandableListView::connections() const {
    using Page = VWExpandableListView;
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
