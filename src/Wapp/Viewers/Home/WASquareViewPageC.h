#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Home/WASquareListPage.h"

// Home's card list. A card whose secrets were not accepted in this run is
// opened, its PIN changed or reported lost only after the card security
// dialog; reporting it lost ("hot card") is this page's own request, sent
// under home's progress overlay. The card list service can be switched off
// in the registry, which hides refresh.
class WASquareViewPageC : public WASquareListPageOf<OMCard>, public EXExchangeSubscriber {
public:
    // The cards the list shows, from its first showing on: the stored ones
    // but those known only as counterparties (a transfer's target).
    static std::vector<OMCardPtr> listedCards();

    // Opens the card's screen, asking for its secrets first when it is not accessible.
    void openCard(const OMCardPtr& card);
    // After the card security dialog: the hot-card request for the card.
    void sendHotCard(const OMCardPtr& card);

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    bool isWillingToExchangeEncore() override { return true; }
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;

protected:
    const char* viewNameKey() const override { return "HT.Square.C"; }
    const char* helpPageName() const override { return "pag_square_c"; }
    std::shared_ptr<DTRepository> repository() const override;
    std::shared_ptr<DTChangable> work() const override;
    std::shared_ptr<VWBaseViewController> addForm() const override;
    std::vector<const char*> menuOf(const OMCard& card) const override;
    void menuPicked(const OMCardPtr& card, int index) override;
    // "CardListServiceIsAvailable": on unless present and NO.
    bool offersRefresh() const override;
    Entities storedEntities() const override;

private:
    // Presents the card security dialog; `then` runs after its "Done".
    void askSecrets(const OMCardPtr& card, std::function<void(const OMCardPtr&)> then);
    void showOverlay(bool shown);
    // The hot card's answer came (or will not come): its secrets were only
    // for that request unless the card had been accepted before.
    void hotCardEnded();

    OMCardPtr hotCard_;
};
