#include "src/View/VWExpandableListView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"
#include "src/View/VWListClasses.h"
#include "src/View/VWPageClass.h"
#include "src/View/VWViewCell.h"

std::string VWExpandableListView::getNibName() {
    return kv::ui::Screen::Current().prefersTallLayouts() ? "VWExpandableListViewR" : "VWExpandableListView";
}

std::shared_ptr<VWExpandableListView> VWExpandableListView::newInstanceFromClassName(const std::string& className) {
    VWListClasses::registerAll();
    auto page = VWPageOfClass<VWExpandableListView>(className, VWListClasses::kListPageRoles);
    if (!page) return nullptr;
    auto loaded = kv::ui::LayoutLoader::loadNamed(getNibName(), page);
    if (!loaded.ok() || !page->container_) {
        kv::logError("VWExpandableListView: no content in " + getNibName() + " " + loaded.error);
        return page;
    }
    page->addSubview(page->container_);
    if (auto table = page->state_.table) {
        VWListClasses::addLongPress(*table, page.get(), &VWExpandableListView::onListItemLongPressed);
    }
    return page;
}

std::shared_ptr<VWExpandableListView> VWExpandableListView::newInstanceFromClassNameAndDataSource(
    const std::string& className, const kv::Array& rows) {
    auto page = newInstanceFromClassName(className);
    if (!page) return nullptr;
    if (page->state_.table) page->state_.table->setBackgroundColor(kv::ui::Color::clear());
    page->state_.dataSource = rows;
    page->state_.showNoDataWhenEmpty();
    return page;
}

int VWExpandableListView::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    return static_cast<int>(state_.dataSource.size());
}

std::shared_ptr<kv::ui::TableViewCell> VWExpandableListView::tableViewCellForRowAtIndexPath(kv::ui::TableView&,
                                                                                            const kv::ui::IndexPath&) {
    return nullptr;
}

double VWExpandableListView::tableViewHeightForRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath&) {
    return VWViewCell::getRowHeight();
}

bool VWExpandableListView::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "Container") return assignOutlet(container_, object);
    if (name == "ViewTable") return assignOutlet(state_.table, object);
    if (name == "InfoLabel") return assignOutlet(state_.label, object);
    if (name == "BackButton") return assignOutlet(state_.button, object);
    if (name == "Indicator") return assignOutlet(state_.indicator, object);
    return VWBaseView::setOutlet(name, object);
}

kv::ui::Connectable::Action VWExpandableListView::actionForName(const std::string& name) {
    if (name == "btnBackButton_Clicked:") return bindAction(this, &VWExpandableListView::btnBackButton_Clicked);
    return VWBaseView::actionForName(name);
}
