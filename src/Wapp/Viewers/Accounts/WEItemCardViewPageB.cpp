/*
 * Page B lists the card's stored statement lines in VWViewCell rows that carry the card icon, with
 * row details from value provider B and the loading and refresh behaviour of
 * WEItemStatementViewPage. Refresh clicks first pass through the screen's withSecrets, and
 * statement failures drop unaccepted secrets before the base class handles them.
 */
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"

OMCardPtr WEItemCardViewPageB::card() const {
    auto shown = screen();
    return shown ? shown->Corn() : nullptr;
}

WEItemCardViewPageB::Rows WEItemCardViewPageB::storedLines() const {
    auto shown = card();
    // With no screen or no card the page shows no rows.
    return shown ? storedLinesOf(StatementTypeCard, shown->Id()) : Rows();
}

std::shared_ptr<VWInfoViewValueProvider> WEItemCardViewPageB::newDetailProvider() const {
    return std::make_shared<WEItemCardInfoViewValueProviderB>();
}

void WEItemCardViewPageB::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    // The footer items are enabled only while no load is running.
    enableFooters(!isLoading());
}

std::shared_ptr<kv::ui::TableViewCell> WEItemCardViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // Only newly made cells get the card icon; reused cells keep the one they were made with.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    auto statement = entityAt(indexPath);
    // With no line for the row, the cell is returned without filling it.
    if (!statement) return cell;
    // The card's icon stays whatever the line.
    showLine(*cell, *statement);
    return cell;
}

void WEItemCardViewPageB::onFooterItemClicked(unsigned tag) {
    auto shown = screen();
    // Only the refresh tag is handled; other footer clicks are ignored and not passed on.
    if (!shown || tag != VWBaseViewController::kFooterItemRefresh) return;
    shown->withSecrets([weak = kv::weakSelf(this), tag] {
        // The base class is called by name to bypass this override, so the secrets are not asked
        // for a second time.
        if (auto page = weak.lock()) page->WEItemStatementViewPage::onFooterItemClicked(tag);
    });
}

void WEItemCardViewPageB::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    // Dropped before the message is shown: the next refresh asks for them.
    if (args && (args->Verb() == OMVerbs::Statement || args->Verb() == OMVerbs::StatementFiltered))
        if (auto shown = screen()) shown->dropUnacceptedSecrets();
    WEItemStatementViewPage::onChangeException(sender, args);
}

KV_UI_REGISTER_CLASS(WEItemCardViewPageB);
