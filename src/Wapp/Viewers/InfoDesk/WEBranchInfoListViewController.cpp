/*
 * Drives the branch list screen against the current branch repository. On load it shows every
 * stored branch. Refresh asks the repository for an Update, and the action button opens a finder
 * whose closing calls searchWith. A local search filters the store at once; otherwise a Search
 * goes to the repository and its answer arrives in onChangeCompleted. Both paths put the list into
 * result mode, which hides the footer buttons; a change of type 0 clears the flag.
 */
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"

#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoViewList.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

void WEBranchInfoListViewController::viewDidLoad() {
    WEListScreen::viewDidLoad();
    list_ = takePage<WEBranchInfoViewList>("WEBranchInfoViewList", OMBranchInfoRepository::Current()->toTypedArray());
}

void WEBranchInfoListViewController::onFooterItemClicked(unsigned tag) {
    // Taken as the handler interface so the repository receives a shared pointer to this screen.
    std::shared_ptr<DTChangeEventHandler> handler = kv::sharedSelf(this);
    if (tag == kFooterItemRefresh) {
        MyFooterItemA()->setEnabled(false);
        auto branches = OMBranchInfoRepository::Current();
        // Earlier handlers are removed so that only this screen hears the answer; refresh stays
        // disabled until a type 0 change re-enables it.
        branches->removeChangeEventHandlers();
        branches->changeWithVerb(OMVerbs::Update, {}, handler);
        if (ViewPage()) ViewPage()->setStateOnLoadingWithMessage();
    } else if (tag == kFooterItemAction) {
        auto finder = std::make_shared<WEBranchInfoFindViewController>();
        // Both captures are weak, so the callback keeps neither screen alive; if either is gone
        // when the finder closes, no search runs.
        auto weak = kv::weakSelf(this);
        finder->setOnViewControllerClosed(
            [weak, weakFinder = std::weak_ptr(finder)](const kv::ObjectPtr&, const kv::Value&) {
                auto self = weak.lock();
                auto closed = weakFinder.lock();
                if (self && closed) self->searchWith(*closed);
            });
        push(finder);
    }
}

void WEBranchInfoListViewController::searchWith(const WEBranchInfoFindViewController& finder) {
    auto page = list_;
    if (!page) return;
    auto branches = OMBranchInfoRepository::Current();
    if (finder.LocalSearchOnly()) {
        // A local search needs no request: the matching stored branches show at once.
        page->setStateOnSuccessWithEntities(branches->findForKeyword(finder.Keyword()));
    } else {
        kv::Dictionary args;
        args["Keyword"] = kv::Value(finder.Keyword());
        // Earlier handlers are dropped so that the search answer reaches this screen alone.
        branches->removeChangeEventHandlers();
        branches->changeWithVerb(OMVerbs::Search, args, kv::sharedSelf(this));
        page->setStateOnLoadingWithMessage();
    }
    // Set on both paths; the list reads this flag in customize to leave out the footer buttons.
    inSearchResultMode_ = true;
    page->setInFindResultMode();
    // The header copies the result title that setInFindResultMode has just set on the page.
    MyHeaderText()->setText(page->ViewName());
}

void WEBranchInfoListViewController::onChangeCompleted(const kv::ObjectPtr&,
                                                       const DTChangeCompletedEventArgsPtr& args) {
    if (!args || !list_) return;
    // Type 1 shows only the items the change carried; type 0 reloads the whole store, re-enables
    // refresh and leaves result mode; any other type changes nothing.
    if (args->ChangeType() == 1) {
        list_->setStateOnSuccessWithEntities(WEEntitiesOf<OMBranchInfo>(args->ChangedItems()));
    } else if (args->ChangeType() == 0) {
        list_->setStateOnSuccessWithEntities(OMBranchInfoRepository::Current()->toTypedArray());
        MyFooterItemA()->setEnabled(true);
        inSearchResultMode_ = false;
    }
}

void WEBranchInfoListViewController::onChangeException(const kv::ObjectPtr&,
                                                       const DTChangeExceptionEventArgsPtr& args) {
    // The header goes back to the list's own title. The second argument to showFailure is true
    // when the store still holds branches.
    MyHeaderText()->setText(CELocalizedText::textForKey("ViewName.BranchInfo.List"));
    showFailure(args, OMBranchInfoRepository::Current()->count() != 0);
}
