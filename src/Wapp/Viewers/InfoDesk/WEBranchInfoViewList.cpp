#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoViewList.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

bool WEBranchInfoViewList::inSearchResultMode() const {
    auto screen = this->screen();
    return screen && screen->InSearchResultMode();
}

void WEBranchInfoViewList::onViewWillAppear(bool animated) {
    WEDeletableListPage::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("ViewName.BranchInfo.List"));
}

void WEBranchInfoViewList::customize() {
    auto screen = MyViewController();
    if (!screen || inSearchResultMode()) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-search.png");
}

void WEBranchInfoViewList::setInFindResultMode() {
    setViewName(CELocalizedText::textForKey("HT.FinderResult"));
    if (auto screen = MyViewController()) {
        screen->MyFooterItemA()->setHidden(true);
        screen->MyFooterItemB()->setHidden(true);
    }
}

std::shared_ptr<kv::ui::TableViewCell> WEBranchInfoViewList::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-branchinfo.png");
    const auto& rows = DataSource();
    if (path.row < 0 || static_cast<size_t>(path.row) >= rows.size()) return cell;
    auto branch = rows.at(static_cast<size_t>(path.row)).objectAs<OMBranchInfo>();
    if (!branch) return cell;
    cell->lblHeader()->setText(branch->Name());
    cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.BranchInfo.A") +
                               USString::persianizeDigitsInString(branch->Code()));
    cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.BranchInfo.B") +
                               USString::persianizeDigitsInString(branch->TelNumber()));
    cell->setTag(branch->Id());
    return cell;
}

void WEBranchInfoViewList::tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    auto cell = table.cellForRowAtIndexPath(path);
    auto branch = cell ? OMBranchInfoRepository::Current()->getById(cell->tag()) : nullptr;
    auto screen = MyViewController();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!branch || !nav) return;
    nav->pushViewController(VWItemViewController::initWithCornAndFileAndViewName(
                                branch, "BranchInfo", CELocalizedText::textForKey("ViewName.BranchInfo.Item")),
                            true);
}

OMEntityPtr WEBranchInfoViewList::entityById(int32_t id) const {
    return OMBranchInfoRepository::Current()->getById(id);
}

void WEBranchInfoViewList::removeEntity(const OMEntityPtr& entity) {
    if (auto branch = std::dynamic_pointer_cast<OMBranchInfo>(entity))
        OMBranchInfoRepository::Current()->remove(branch);
}

kv::Array WEBranchInfoViewList::storedRows() const { return WERowsOf(OMBranchInfoRepository::Current()->toArray()); }

KV_UI_REGISTER_CLASS(WEBranchInfoViewList);
