#pragma once

#include <memory>
#include <string>

#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

class VWViewCell;
class WEStandingOIViewController;

// What the two lists of the standing-order report share: the stored rows of
// one repository, "update" and "filter" with the page as the only handler,
// the loading, success and failure states, the refresh and filter buttons
// disabled while a request runs, and the rows' common cell.
class WEStandingOIListPage : public VWListViewOf<WEStandingOIViewController>, public DTChangeEventHandler {
public:
    // Refresh ("update", no arguments) or filter ("filter", the dialog's result).
    void startWithVerb(const std::string& verb, const kv::Dictionary& args);

    void customize() override;
    void onViewWillAppear(bool animated) override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

protected:
    // The stored list, and the same object as the server work that refreshes it.
    virtual std::shared_ptr<DTRepository> repository() const = 0;
    virtual std::shared_ptr<DTChangable> work() const = 0;
    // The rows after an answer of "update" or "filter".
    virtual void showAnswer(const DTChangeCompletedEventArgs& args) = 0;
    // The header text's key.
    virtual std::string titleKey() const = 0;
    virtual bool hasHelp() const { return false; }
    virtual void openFilter() = 0;
    virtual void openHelp() {}

    // A reused or new cell with the standing-order icon, tagged with the row's Id.
    std::shared_ptr<VWViewCell> cellFor(kv::ui::TableView& table, int32_t id);
    // Pushes the page's filter dialog; its result is filtered by.
    void pushFilter(const std::shared_ptr<class VWBaseViewController>& dialog);
    void enableButtons(bool enabled);
};

// One list of the report: the entities Repository stores, or those a filter answered.
template <class Repository, class Entity>
class WEStandingOIListPageOf : public WEListPageOf<Entity, WEStandingOIListPage> {
protected:
    std::shared_ptr<DTRepository> repository() const override { return Repository::Current(); }
    std::shared_ptr<DTChangable> work() const override { return Repository::Current(); }
    void showAnswer(const DTChangeCompletedEventArgs& args) override {
        this->setStateOnSuccessWithEntities(args.Verb() == OMVerbs::Filter ? WEEntitiesOf<Entity>(args.ChangedItems())
                                                                           : Repository::Current()->toTypedArray());
    }
};
