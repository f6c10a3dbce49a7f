/*
 * Implements what home's card and loan lists share: footer buttons, refresh and its states, add,
 * help, row cells, long-press rows and delete. A refresh makes this page the handler of work(),
 * shows loading and disables the refresh button. onChangeCompleted or onChangeException then shows
 * the stored rows or the failure state and enables the button again. Subclasses supply the
 * repository, work object, add form, help page and how stored rows are shown.
 */
#include "src/Wapp/Viewers/Home/WASquareListPage.h"

#include "platform/ui/GestureRecognizer.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WASquareListPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey(viewNameKey()));
}

void WASquareListPage::customize() {
    auto screen = this->screen();
    if (!screen) return;
    // A page whose offersRefresh() is false leaves footer item A as it was.
    if (offersRefresh()) VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-add.png");
    VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
    auto changable = work();
    // With no work object the button is enabled. Otherwise it stays off while a change is in
    // progress, for example when the page returns during a refresh.
    enableRefresh(!changable || !changable->isChangeInProgress());
}

// The refresh button is home's one button for every list: only the page
// showing sets it, and a page's own request ending while another shows
// leaves it to that page.
void WASquareListPage::enableRefresh(bool enabled) {
    auto screen = this->screen();
    if (screen && screen->CurrentPage().get() == this) screen->MyFooterItemA()->setEnabled(enabled);
}

// Each tag is tested on its own, and any other tag does nothing.
void WASquareListPage::onFooterItemClicked(unsigned tag) {
    if (tag == VWBaseViewController::kFooterItemRefresh) refresh();
    if (tag == VWBaseViewController::kFooterItemAction) {
        auto form = addForm();
        auto nav = WASquareRows::navigation();
        if (!form || !nav) return;
        auto weak = weakSelf(this);
        // The page is held weakly. Whatever the form returns, a page that is still alive rebuilds
        // its rows from the repository.
        form->setOnViewControllerClosed([weak](const kv::ObjectPtr&, const kv::Value&) {
            if (auto page = weak.lock()) page->repopulate();
        });
        nav->pushViewController(form, true);
    }
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup(helpPageName());
}

void WASquareListPage::refresh() {
    auto stored = repository();
    auto changable = work();
    if (!stored || !changable) return;
    // Other change handlers are removed first, so only this page is told when the change ends.
    stored->removeChangeEventHandlers();
    changable->changeWithVerb(OMVerbs::Any, {}, sharedSelf(this));
    setStateOnLoadingWithMessage();
    enableRefresh(false);
}

void WASquareListPage::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) {
    showStored();
    enableRefresh(true);
}

void WASquareListPage::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    // The second argument is true only when the repository holds no rows.
    setStateOnFailureWithMessage("", repository()->count() == 0);
    enableRefresh(true);
    WEErrorAlert::show(args ? args->Exception() : nullptr, WAErrorContextCommon);
}

std::shared_ptr<VWViewCell> WASquareListPage::titledCell(
    kv::ui::TableView& table, const char* icon, int32_t id, const std::string& name, const std::string& number,
    std::function<std::pair<std::string, std::string>()> nameAndNumber) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName(icon);
    cell->setTag(id);
    cell->lblHeader()->setText(WASquareRows::titleOf(name, number));
    cell->imgIcon()->setImage(kv::ui::Image::named(icon));
    // nameAndNumber is called at tap time, so a rename made after the cell was built is toggled
    // with the new name.
    cell->setOnIconClicked([nameAndNumber = std::move(nameAndNumber)](const std::shared_ptr<VWViewCell>& tapped) {
        const auto [itemName, itemNumber] = nameAndNumber();
        WASquareRows::toggle(*tapped, itemName, itemNumber);
    });
    return cell;
}

std::optional<int> WASquareListPage::pressedRow(kv::ui::GestureRecognizer& gesture) const {
    auto table = MyTable();
    // Any gesture state other than Ended, or a point outside every row, gives no row.
    if (!table || gesture.state() != kv::ui::GestureState::Ended) return std::nullopt;
    const auto path = table->indexPathForRowAtPoint(gesture.locationInView(table.get()));
    if (!path) return std::nullopt;
    return path->row;
}

void WASquareListPage::highlightRow(int row) {
    if (auto table = MyTable())
        table->selectRowAtIndexPath(kv::ui::IndexPath::forRow(row, 0), false, kv::ui::TableViewScrollPosition::None);
}

void WASquareListPage::askDelete(std::function<void()> remove) {
    auto weak = weakSelf(this);
    // remove runs on Yes even if the page is gone. Only the rebuild needs the page.
    WASquareRows::askDelete([weak, remove = std::move(remove)] {
        remove();
        if (auto page = weak.lock()) page->repopulate();
    });
}
