#include "src/View/VWExpandableListView.h"

#include "platform/foundation/Log.h"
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
