/*
 * Supplies the card-specific parts of a home list page (repository, add form, menu, cells) and
 * adds the hot-card request. Opening a card pushes its screen at once when it is accessible,
 * otherwise only after the card security dialog closes. Reporting a card lost runs askSecrets,
 * then sendHotCard, which keeps the card in hotCard_ and starts an exchange task with this page as
 * subscriber. Each of the three exchange callbacks calls hotCardEnded, which hides the overlay,
 * wipes secrets that were only for that request and clears hotCard_.
 */
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/WERoutes.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

namespace {

// Menu indexes in the order menuOf builds its keys. kDelete is 4 because Delete is appended after
// the four fixed entries, so a card whose ownership is 0 never gets that index.
enum CardMenu { kRename = 0, kTransfer = 1, kPin = 2, kHot = 3, kDelete = 4 };

}  // namespace

// The card repository serves both as the list shown and as the server work that refills it.
std::shared_ptr<DTRepository> WASquareViewPageC::repository() const { return OMCardRepository::Current(); }
std::shared_ptr<DTChangable> WASquareViewPageC::work() const { return OMCardRepository::Current(); }

std::shared_ptr<VWBaseViewController> WASquareViewPageC::addForm() const { return WERoutes::addCard(); }

bool WASquareViewPageC::offersRefresh() const {
    return CERegistry::Current()->isSwitchOn("CardListServiceIsAvailable", true);
}

std::vector<const char*> WASquareViewPageC::menuOf(const OMCard& card) const {
    std::vector<const char*> keys = {"PopupMenu.ChangeName", "PopupMenu.Transfer", "PopupMenu.Card.Pin",
                                     "PopupMenu.Card.Hot"};
    // Cards the server reported stay: only added ones can be deleted.
    if (card.Ownership() != 0) keys.push_back("PopupMenu.DeleteItem");
    return keys;
}

std::vector<OMCardPtr> WASquareViewPageC::listedCards() {
    std::vector<OMCardPtr> listed;
    for (const auto& card : OMCardRepository::Current()->toTypedArray()) {
        if (!OMCounterparty::is(*card)) listed.push_back(card);
    }
    return listed;
}

WASquareViewPageC::Entities WASquareViewPageC::storedEntities() const { return listedCards(); }

std::shared_ptr<kv::ui::TableViewCell> WASquareViewPageC::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    // When no card is at the row, a bare icon cell is returned instead of a filled one.
    auto card = entityAt(indexPath.row);
    if (!card) return VWViewCell::newInstanceWithIconName("ico-card.png");
    auto cell = entityCell(tableView, "ico-card.png", card);
    cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.Card.A"));
    cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.Card.B"));
    return cell;
}

void WASquareViewPageC::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    openCard(entityAt(indexPath.row));
}

void WASquareViewPageC::openCard(const OMCardPtr& card) {
    if (!card) return;
    // push looks up the home navigation when it runs, not when the dialog opens; with no
    // navigation then, nothing opens.
    auto push = [](const OMCardPtr& opened) {
        if (auto nav = WASquareRows::navigation()) nav->pushViewController(WERoutes::card(opened), true);
    };
    if (card->IsAccessible()) {
        push(card);
        return;
    }
    // The dialog's result value is ignored, so push runs whenever the dialog closes.
    askSecrets(card, push);
}

void WASquareViewPageC::askSecrets(const OMCardPtr& card, std::function<void(const OMCardPtr&)> then) {
    auto nav = WASquareRows::navigation();
    // With no navigation no dialog appears and `then` never runs.
    if (!nav) return;
    auto dialog = std::make_shared<DGCardSecurityViewController>(card);
    dialog->setOnViewControllerClosed(
        [card, then = std::move(then)](const kv::ObjectPtr&, const kv::Value&) { then(card); });
    nav->presentModalViewController(dialog, true);
}

void WASquareViewPageC::menuPicked(const OMCardPtr& card, int index) {
    // A weak reference, so a pending dialog does not keep the page alive; if the page is gone when
    // the dialog closes, no hot-card request is sent.
    auto weak = weakSelf(this);
    switch (index) {
        case kRename: askRename(card); break;
        case kTransfer:
            if (auto nav = WASquareRows::navigation()) nav->pushViewController(WERoutes::cardTransfer(card), true);
            break;
        case kPin: WERoutes::changeCardPin(card); break;
        case kHot:
            askSecrets(card, [weak](const OMCardPtr& entered) {
                if (auto page = weak.lock()) page->sendHotCard(entered);
            });
            break;
        // Only a closure is handed over; nothing is removed unless askDelete runs it.
        case kDelete: askDelete([card] { OMCardRepository::Current()->remove(card); }); break;
        default: break;
    }
}

void WASquareViewPageC::showOverlay(bool shown) {
    auto home = screen();
    // Without home or its progress bar the overlay step is skipped; the request is still sent.
    if (!home || !home->hudProgressBar) return;
    if (shown) home->hudProgressBar->show(true);
    else home->hudProgressBar->hide(true);
}

void WASquareViewPageC::sendHotCard(const OMCardPtr& card) {
    auto session = EXSession::Current();
    // Returning before the overlay shows means no callback is left to hide it.
    if (!card || !session) return;
    showOverlay(true);
    // Set before the task starts so the callbacks find the card; a second request before the first
    // ends replaces it.
    hotCard_ = card;
    auto request = EXRequestFactory::buildHotCardRequestForCard(card->cardArgs());
    session->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, sharedSelf(this)));
}

void WASquareViewPageC::hotCardEnded() {
    showOverlay(false);
    // A card accepted before keeps its secrets; after a failure it was just made inaccessible, so
    // they are wiped.
    if (hotCard_ && !hotCard_->IsAccessible()) hotCard_->wipeSecrets();
    hotCard_.reset();
}

void WASquareViewPageC::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>&) {
    hotCardEnded();
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey("HotCard.Success"));
    alert->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    alert->setOnDismissed([](int) {});
    alert->show();
}

void WASquareViewPageC::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    // The secrets just typed were not accepted: the card no longer counts as
    // accessible, which wipes them.
    if (hotCard_) hotCard_->setAccessible(false);
    hotCardEnded();
    // Without an answer the card may be blocked: the customer is told how to
    // find out, never that it was not blocked.
    WEErrorAlert::showForChange(failure ? failure->Error() : nullptr, "HotCard.Unknown", [](const kv::ExceptionPtr& e) {
        return WAErrorMessageBuilder::buildWithAnyContextIn({WAErrorContextCard, WAErrorContextCommon}, std::nullopt, e,
                                                            CELocalizedText::textForKey("HotCard.Failure"));
    });
}

// No alert here, but the overlay and the temporary secrets are cleared as after an answer.
void WASquareViewPageC::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>&) { hotCardEnded(); }

KV_UI_REGISTER_CLASS(WASquareViewPageC);
