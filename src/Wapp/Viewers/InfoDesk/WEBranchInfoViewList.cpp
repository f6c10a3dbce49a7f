/*
 * Shows branches from the current repository as table rows and follows the controller's search
 * state. customize adds refresh and search footer buttons only outside result mode, which the
 * controller's flag decides; setInFindResultMode retitles the page and hides both buttons. Each
 * row shows a branch's name, code and phone with Persian digits and carries the branch id as its
 * tag, and selecting a row pushes a generic item screen. Deletion and the stored list both go
 * straight to the repository.
 */
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoViewList.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"

bool WEBranchInfoViewList::inSearchResultMode() const {
    auto screen = this->screen();
    return screen && screen->InSearchResultMode();
}

void WEBranchInfoViewList::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("ViewName.BranchInfo.List"));
}

void WEBranchInfoViewList::customize() {
    auto screen = this->screen();
    // In result mode no footer buttons are added, so a result cannot be refreshed or searched
    // again from here.
    if (!screen || inSearchResultMode()) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-search.png");
}

void WEBranchInfoViewList::setInFindResultMode() {
    setViewName(CELocalizedText::textForKey("HT.FinderResult"));
    if (auto screen = this->screen()) {
        screen->MyFooterItemA()->setHidden(true);
        screen->MyFooterItemB()->setHidden(true);
    }
}

std::shared_ptr<kv::ui::TableViewCell> WEBranchInfoViewList::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // A new cell, made only when none can be reused, gets the branch icon.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-branchinfo.png");
    auto branch = entityAt(path);
    // With no entity at the path the cell is returned without filling.
    if (!branch) return cell;
    cell->lblHeader()->setText(branch->Name());
    cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.BranchInfo.A") +
                               USString::persianizeDigitsInString(branch->Code()));
    // After a Persian caption the phone would read from its last group: kept as one run.
    cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.BranchInfo.B") +
                               USString::leftToRightRun(USString::persianizeDigitsInString(branch->TelNumber())));
    cell->setTag(branch->Id());
    return cell;
}

void WEBranchInfoViewList::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& path) {
    auto branch = entityAt(path);
    auto screen = this->screen();
    auto nav = screen ? screen->navigationController() : nullptr;
    // Selection does nothing unless there is both a branch and a navigation controller.
    if (!branch || !nav) return;
    nav->pushViewController(VWItemViewController::initWithCornAndFileAndViewName(
                                branch, "BranchInfo", CELocalizedText::textForKey("ViewName.BranchInfo.Item")),
                            true);
}

void WEBranchInfoViewList::removeEntity(const OMBranchInfoPtr& branch) {
    // Removes the branch from the shared store, not only from this page.
    OMBranchInfoRepository::Current()->remove(branch);
}

WEBranchInfoViewList::Entities WEBranchInfoViewList::storedEntities() const {
    return OMBranchInfoRepository::Current()->toTypedArray();
}

KV_UI_REGISTER_CLASS(WEBranchInfoViewList);
