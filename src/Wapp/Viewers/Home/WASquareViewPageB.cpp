/*
 * Shows home's deposits in an expandable table with one section per deposit type. Each section is
 * headed by a WASquareDposGrouper that counts that type's deposits in rials and in other
 * currencies. Cells are read from OMDepositRepository on each table query, so a reload shows the
 * stored state as it is then. The page refreshes the repository with itself as the only change
 * handler and adds deposits through a pushed form. A tap opens a deposit's screen, and a long
 * press offers rename, delete and transfer, with the deposit kept in menuDeposit_ until an entry
 * is picked.
 */
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/WERoutes.h"

#include <utility>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutLoader.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Home/WASquareRows.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Shared/WERows.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"

namespace {

// Type 1 is current and 2 is general. Any other value, 0 included, gets the unknown key.
const char* typeNameKey(int32_t type) {
    if (type == 1) return "DepositType.Current";
    if (type == 2) return "DepositType.General";
    return "DepositType.Unknown";
}

// Uses the same type codes as typeNameKey, and any unknown type shares the list icon.
const char* iconOfType(int32_t type) {
    if (type == 2) return "ico-deposit.png";
    if (type == 1) return "ico-cheque.png";
    return "ico-list.png";
}

}  // namespace

// A new header is loaded each time the table asks for a section header, so the counts are read
// from the repository at that moment.
std::shared_ptr<WASquareDposGrouper> WASquareDposGrouper::forType(int32_t type) {
    // Only the header is made, not the pages beside it in the file.
    auto loaded = kv::ui::LayoutLoader::loadNamed("WASquareViewPages", nullptr, 3);
    auto header = loaded.objectAt<WASquareDposGrouper>(3);
    // With no header at index 3, the section gets no header view.
    if (!header) return nullptr;
    header->TypeName->setText(CELocalizedText::textForKey(typeNameKey(type)));
    header->TextACount->setText(CELocalizedText::textForKey("Square.Count.IRR"));
    header->TextBCount->setText(CELocalizedText::textForKey("Square.Count.Foreign"));
    // Type 0 shows its name alone: the count captions are hidden and the count texts emptied.
    if (type == 0) {
        header->TextACount->setHidden(true);
        header->TextBCount->setHidden(true);
        header->TypeACount->setText("");
        header->TypeBCount->setText("");
        return header;
    }
    int rials = 0;
    int foreign = 0;
    // Each deposit of the type counts once. IRR counts as rials, and any other code, or no
    // currency at all, counts as foreign. For example, two IRR deposits and one USD deposit show 2
    // and 1.
    for (const auto& deposit : OMDepositRepository::Current()->toArrayByDepositType(type)) {
        const auto currency = deposit->Currency();
        (currency && currency->Code() == "IRR" ? rials : foreign) += 1;
    }
    header->TypeACount->setText(WASquareRows::shown(std::to_string(rials)));
    header->TypeBCount->setText(WASquareRows::shown(std::to_string(foreign)));
    return header;
}

const kv::ui::Connections& WASquareDposGrouper::connections() const {
    static const kv::ui::Connections table(kv::ui::View::connections(),
                                           {
                                               kv::ui::outlet("TypeName", &WASquareDposGrouper::TypeName),
                                               kv::ui::outlet("TextACount", &WASquareDposGrouper::TextACount),
                                               kv::ui::outlet("TextBCount", &WASquareDposGrouper::TextBCount),
                                               kv::ui::outlet("TypeACount", &WASquareDposGrouper::TypeACount),
                                               kv::ui::outlet("TypeBCount", &WASquareDposGrouper::TypeBCount),
                                           });
    return table;
}

void WASquareViewPageB::onViewWillAppear(bool animated) {
    VWExpandableListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.Square.B"));
}

void WASquareViewPageB::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-add.png");
    VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
    // Returning to the page during a refresh keeps the button off until that change ends.
    enableRefresh(!OMDepositRepository::Current()->isChangeInProgress());
    // Balances change while the page is away (an operation, a deposit's own
    // screen): the rows show the stored ones as they are now.
    if (auto table = ViewTable()) table->reloadData();
}

// Only while this page shows: the button is shared with the other lists.
void WASquareViewPageB::enableRefresh(bool enabled) {
    auto screen = this->screen();
    if (screen && screen->CurrentPage().get() == this) screen->MyFooterItemA()->setEnabled(enabled);
}

void WASquareViewPageB::onFooterItemClicked(unsigned tag) {
    if (tag == VWBaseViewController::kFooterItemRefresh) refresh();
    if (tag == VWBaseViewController::kFooterItemAction) add();
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_square_b");
}

void WASquareViewPageB::refresh() {
    auto repository = OMDepositRepository::Current();
    // Other handlers are dropped so only this page hears when the change ends.
    repository->removeChangeEventHandlers();
    repository->changeWithVerb(OMVerbs::Any, {}, sharedSelf(this));
    // The loading state and the disabled button last until onChangeCompleted or onChangeException
    // runs.
    setStateOnLoadingWithMessage();
    enableRefresh(false);
}

void WASquareViewPageB::add() {
    auto nav = WASquareRows::navigation();
    if (!nav) return;
    auto form = WERoutes::addDeposit();
    auto weak = weakSelf(this);
    // Whatever the form hands back, the list shows the repository as it is now.
    form->setOnViewControllerClosed([weak](const kv::ObjectPtr&, const kv::Value&) {
        if (auto page = weak.lock()) page->repopulate();
    });
    nav->pushViewController(form, true);
}

// Rebuilds from the repository without passing through the refresh states.
void WASquareViewPageB::repopulate() { populateWithDataSource(WERowsOf(listedDeposits())); }

void WASquareViewPageB::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) {
    // Shows the deposits as stored after the change, then enables the button again.
    setStateOnSuccessWithMessage("", WERowsOf(listedDeposits()));
    enableRefresh(true);
}

void WASquareViewPageB::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    // The second argument is true only when the repository holds no deposits. The alert gets the
    // exception, or null when there are no args.
    setStateOnFailureWithMessage("", OMDepositRepository::Current()->count() == 0);
    enableRefresh(true);
    WEErrorAlert::show(args ? args->Exception() : nullptr, WAErrorContextCommon);
}

// Counterparty deposits are left out, and the rest keep the repository's order.
std::vector<OMDepositPtr> WASquareViewPageB::listedDeposits() {
    std::vector<OMDepositPtr> out;
    for (const auto& d : OMDepositRepository::Current()->toTypedArray()) {
        if (!OMCounterparty::is(*d)) out.push_back(d);
    }
    return out;
}

// Maps a section to the repository's type list. A negative or out-of-range section, such as
// section 5 with three types, gives type 0.
int32_t WASquareViewPageB::typeOfSection(int section) {
    const auto types = OMDepositRepository::arrayOfDepositTypes();
    return section >= 0 && static_cast<size_t>(section) < types.size() ? types[static_cast<size_t>(section)] : 0;
}

OMDepositPtr WASquareViewPageB::depositAt(const kv::ui::IndexPath& path) const {
    // A negative row gives no deposit, and other bounds are left to getByTypeAndIndex.
    if (path.row < 0) return nullptr;
    return OMDepositRepository::Current()->getByTypeAndIndex(typeOfSection(path.section),
                                                             static_cast<size_t>(path.row));
}

int WASquareViewPageB::numberOfSectionsInTableView(kv::ui::TableView&) {
    return OMDepositRepository::numberOfDepositType();
}

int WASquareViewPageB::tableViewNumberOfRowsInSection(kv::ui::TableView&, int section) {
    return static_cast<int>(OMDepositRepository::Current()->countByType(typeOfSection(section)));
}

std::shared_ptr<kv::ui::TableViewCell> WASquareViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // This icon is replaced below once a deposit is found. With no deposit the cell is returned as
    // dequeued or made.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-deposit.png");
    auto deposit = depositAt(indexPath);
    if (!deposit) return cell;
    cell->setTag(deposit->Id());
    cell->lblHeader()->setText(WASquareRows::titleOf(deposit->Name(), deposit->Number()));
    // Type 0 rows clear both parameter labels, since a reused cell may still hold another
    // deposit's texts.
    if (deposit->DepositType() != 0) {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.Deposit.A"));
        const auto amount = deposit->Withdrawable();
        // A null withdrawable amount shows the placeholder text. Otherwise the amount is formatted
        // with the deposit's currency.
        cell->lblParamB()->setText(DecimalExtender::isNull(amount)
                                       ? CELocalizedText::textForKey("Adapter.Deposit.B")
                                       : WAHelper::decorateAmount(amount, deposit->Currency()));
    } else {
        cell->lblParamA()->setText("");
        cell->lblParamB()->setText("");
    }
    cell->imgIcon()->setImage(kv::ui::Image::named(iconOfType(deposit->DepositType())));
    // The closure holds the deposit weakly and reads its name and number at tap time. A deposit
    // freed since then does nothing.
    cell->setOnIconClicked([shown = std::weak_ptr(deposit)](const std::shared_ptr<VWViewCell>& tapped) {
        if (auto shownDeposit = shown.lock())
            WASquareRows::toggle(*tapped, shownDeposit->Name(), shownDeposit->Number());
    });
    return cell;
}

std::shared_ptr<kv::ui::View> WASquareViewPageB::tableViewViewForHeaderInSection(kv::ui::TableView&, int section) {
    return WASquareDposGrouper::forType(typeOfSection(section));
}

// Every section header is 44 high, type 0 included.
double WASquareViewPageB::tableViewHeightForHeaderInSection(kv::ui::TableView&, int) { return 44; }

void WASquareViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto deposit = depositAt(indexPath);
    auto nav = WASquareRows::navigation();
    // A type 0 deposit, or a tap with no navigation stack, opens nothing.
    if (!deposit || deposit->DepositType() == 0 || !nav) return;
    auto screen = WERoutes::deposit(deposit);
    auto weak = weakSelf(this);
    // The deposit screen may have fetched its balances again.
    screen->setOnViewControllerClosed([weak](const kv::ObjectPtr&, const kv::Value&) {
        auto page = weak.lock();
        if (auto table = page ? page->ViewTable() : nullptr) table->reloadData();
    });
    nav->pushViewController(screen, true);
}

void WASquareViewPageB::onListItemLongPressed(kv::ui::GestureRecognizer& gesture) {
    auto table = ViewTable();
    // Only a finished long press on a row opens the menu.
    if (!table || gesture.state() != kv::ui::GestureState::Ended) return;
    const auto path = table->indexPathForRowAtPoint(gesture.locationInView(table.get()));
    if (!path) return;
    auto deposit = depositAt(*path);
    if (!deposit) return;
    // The deposit the menu acts on is the one highlighted.
    table->selectRowAtIndexPath(*path, false, kv::ui::TableViewScrollPosition::None);
    // Rename is entry 0 and delete is entry 1 for every deposit. Transfer, entry 2, is offered
    // only for types other than 0, and Cancel follows the keys.
    std::vector<const char*> keys = {"PopupMenu.ChangeName", "PopupMenu.DeleteItem"};
    if (deposit->DepositType() != 0) keys.push_back("PopupMenu.Transfer");
    // The deposit is kept until an entry is picked, and a new long press replaces it.
    menuDeposit_ = deposit;
    WASquareRows::sheet(sharedSelf(this), keys)->showInView(self());
}

void WASquareViewPageB::actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) {
    // The deposit is taken and cleared first, so Cancel clears it too and a later answer finds
    // none.
    auto deposit = std::exchange(menuDeposit_, nullptr);
    // For a type 0 deposit Cancel takes the index transfer would have. This check returns before
    // the transfer branch can act on it.
    if (!deposit || buttonIndex == sheet.destructiveButtonIndex()) return;
    auto weak = weakSelf(this);
    if (buttonIndex == 0) {
        // Stores the typed name, the empty text included, and rebuilds the rows with populate if
        // the page is alive.
        WASquareRows::askName(deposit->Name(), [weak, deposit](const std::string& name) {
            deposit->setName(name);
            deposit->saveChangesAvecNotifyEntityObservers(false, false);
            if (auto page = weak.lock()) page->populate();
        });
    } else if (buttonIndex == 1) {
        // On Yes the deposit is removed even if the page is gone, and the rows are rebuilt only if
        // the page is alive.
        WASquareRows::askDelete([weak, deposit] {
            OMDepositRepository::Current()->remove(deposit);
            if (auto page = weak.lock()) page->repopulate();
        });
    } else if (buttonIndex == 2) {
        if (auto nav = WASquareRows::navigation()) nav->pushViewController(WERoutes::depositTransfer(deposit), true);
    }
}

// Both classes are registered under the names that the layout loader and the class-name factories
// use to create them.
KV_UI_REGISTER_CLASS(WASquareDposGrouper);
KV_UI_REGISTER_CLASS(WASquareViewPageB);
