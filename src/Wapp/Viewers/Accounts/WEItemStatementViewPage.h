#pragma once

#include <memory>
#include <vector>

#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWPageOf.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WEItemPanoViewController;

// What the card's and the deposit's statement pages share: the account's
// stored lines, refreshed from the server ("statement") or narrowed to a date
// range ("statementfiltered", whose answer is shown rather than the stored
// lines), and a line's detail screen. The pages differ in their account,
// title, footer buttons, cells and the detail screen's rows.
class WEItemStatementViewPage : public VWListViewOf<WEItemPanoViewController, WEListPageOf<OMStatement>>,
                                public DTChangeEventHandler {
public:
    void onViewWillAppear(bool animated) override;
    // The refresh button asks for the statement.
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    // The account's stored lines as the page lists them: the first window's
    // at once, all of them once counted after the first frame, each line read
    // when its row is first shown (OMStatementLines).
    static Rows storedLinesOf(int32_t type, int32_t accountId);

protected:
    // The screen's account; none once the screen has gone.
    virtual std::shared_ptr<OMAccount> account() const = 0;
    // The same account as the server work that fetches its statement.
    virtual std::shared_ptr<DTChangable> work() const = 0;
    // The account's stored lines (none without an account).
    virtual Rows storedLines() const = 0;
    virtual const char* titleKey() const = 0;
    // The row file and value provider of a line's detail screen.
    virtual const char* detailFile() const = 0;
    virtual std::shared_ptr<VWInfoViewValueProvider> newDetailProvider() const = 0;
    // The footer buttons a request disables and its answer enables again:
    // the refresh button.
    virtual void enableFooters(bool enabled);

    // Asks the account for the verb with the page as handler, and shows the
    // list loading until the answer.
    void ask(const std::string& verb, const kv::Dictionary& args);
    // A line as both lists show it: credit or debit and the amount, the
    // balance after it, its date; the cell's tag is the line's Id.
    static void showLine(VWViewCell& cell, const OMStatement& statement);

private:
    // The statement detail screen holds its provider weakly.
    std::shared_ptr<VWInfoViewValueProvider> detailProvider_;
};
