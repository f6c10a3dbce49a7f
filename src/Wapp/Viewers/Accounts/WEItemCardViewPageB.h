/*
 * Declares the card's statement page, which fills the shared statement page's hooks: the card is
 * both the account whose lines are listed and the object asked for server work. It also supplies
 * the card's stored lines, its title key, the "CardStatement" detail file and a fresh detail
 * provider, and adds its own footer, change-failure and cell handling.
 */
#pragma once

#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Accounts/WEItemStatementViewPage.h"

class WEItemCardViewController;

// The card's statement: its stored lines, refreshed from the server with the
// card's secrets (typed again after the bank refused them).
class WEItemCardViewPageB : public VWListViewOf<WEItemCardViewController, WEItemStatementViewPage> {
public:
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

protected:
    std::shared_ptr<OMAccount> account() const override { return card(); }
    std::shared_ptr<DTChangable> work() const override { return card(); }
    Rows storedLines() const override;
    const char* titleKey() const override { return "HT.ItemCard.B"; }
    const char* detailFile() const override { return "CardStatement"; }
    std::shared_ptr<VWInfoViewValueProvider> newDetailProvider() const override;

private:
    OMCardPtr card() const;
};
