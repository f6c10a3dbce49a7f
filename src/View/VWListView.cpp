/*
 * Builds a flat list page from the "VWListView" layout. setUp takes the layout object that suits
 * the screen and gives its four views to the page's state. It then points the table's delegate and
 * data source at the page, and only after that runs finishSetUp.
 */
#include "src/View/VWListView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"
#include "src/View/VWListViewInner.h"

size_t VWListView::getNibNameIndex() { return kv::ui::Screen::Current().prefersTallLayouts() ? 1 : 0; }

void VWListView::setUp(const std::shared_ptr<VWListView>& page) {
    auto loaded = kv::ui::LayoutLoader::loadNamed("VWListView");
    auto inner = loaded.objectAt<VWListViewInner>(getNibNameIndex());
    // With no inner object, the error is logged and the page is left without its views or
    // finishSetUp.
    if (!inner) {
        kv::logError("VWListView: no content in VWListView " + loaded.error);
        return;
    }
    page->addSubview(inner);
    page->state_.table = inner->innerTable();
    page->state_.label = inner->innerLabel();
    page->state_.button = inner->innerButton();
    page->state_.indicator = inner->innerIndicator();
    // The inner view keeps only a weak link to the page, so a "Return" tap can reach the page
    // without keeping it alive.
    inner->setViewList(page);
    if (auto table = page->state_.table) {
        table->setDelegate(page);
        table->setDataSource(page);
    }
    page->finishSetUp();
}

void VWListView::setRows(VWListView& page, kv::Array rows) { page.takeRows(std::move(rows)); }

void VWListView::onViewWillAppear(bool animated) {
    VWBaseView::onViewWillAppear(animated);
    if (MyTable()) MyTable()->setBackgroundColor(kv::ui::Color::clear());
}

KV_UI_REGISTER_CLASS(VWListView);
