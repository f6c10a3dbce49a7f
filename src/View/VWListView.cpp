#include "src/View/VWListView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "src/View/VWListClasses.h"
#include "src/View/VWListViewInner.h"
#include "src/View/VWPageClass.h"
#include "src/View/VWViewCell.h"

size_t VWListView::getNibNameIndex() { return kv::ui::Screen::Current().prefersTallLayouts() ? 1 : 0; }

std::shared_ptr<VWListView> VWListView::newInstanceFromClassName(const std::string& className) {
    VWListClasses::registerAll();
    auto page = VWPageOfClass<VWListView>(className, VWListClasses::kListPageRoles);
    if (!page) return nullptr;
    auto loaded = kv::ui::LayoutLoader::loadNamed("VWListView");
    auto inner = std::dynamic_pointer_cast<VWListViewInner>(loaded.objectAt(getNibNameIndex()));
    if (!inner) {
        kv::logError("VWListView: no content in VWListView " + loaded.error);
        return page;
    }
    page->addSubview(inner);
    page->state_.table = inner->innerTable();
    page->state_.label = inner->innerLabel();
    page->state_.button = inner->innerButton();
    page->state_.indicator = inner->innerIndicator();
    inner->setViewList(page);
    if (auto table = page->state_.table) {
        table->setDelegate(std::dynamic_pointer_cast<kv::ui::TableViewDelegate>(page->self()));
        table->setDataSource(std::dynamic_pointer_cast<kv::ui::TableViewDataSource>(page->self()));
        VWListClasses::addLongPress(*table, page.get(), &VWListView::onListItemLongPressed);
    }
    return page;
}

std::shared_ptr<VWListView> VWListView::newInstanceFromClassNameAndDataSource(const std::string& className,
                                                                              const kv::Array& rows) {
    auto page = newInstanceFromClassName(className);
    if (!page) return nullptr;
    page->state_.dataSource = rows;
    page->state_.showNoDataWhenEmpty();
    return page;
}

void VWListView::onViewWillAppear(bool animated) {
    VWBaseView::onViewWillAppear(animated);
    if (MyTable()) MyTable()->setBackgroundColor(kv::ui::Color::clear());
}

int VWListView::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    return static_cast<int>(state_.dataSource.size());
}

std::shared_ptr<kv::ui::TableViewCell> VWListView::tableViewCellForRowAtIndexPath(kv::ui::TableView&,
                                                                                  const kv::ui::IndexPath&) {
    return nullptr;
}

double VWListView::tableViewHeightForRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath&) {
    return VWViewCell::getRowHeight();
}
