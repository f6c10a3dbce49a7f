#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/Core/Data/DTChangeEventHandlerList.h"
#include "src/Core/Data/DTEntity.h"

// Base of every repository: the in-memory list of one table's entities, in
// load order, and the list of change handlers.
class DTRepository : public kv::Object {
public:
    DTRepository() = default;

    size_t count() const { return items_.size(); }
    // The items in load order; a copy, so the list may change while it is walked.
    std::vector<DTEntityPtr> iterator() const { return items_; }
    // A copy of the list (subclasses may leave out removed items).
    virtual std::vector<DTEntityPtr> toArray() const;

    // Abstract: the base raises "InternalInconsistencyException" / "MustOverrideMethod".
    virtual std::string getTableName() const;

    // Deletes every row of the table; only when that succeeds the list is
    // emptied (YES). Sends no notice.
    virtual bool clear();
    // Nothing to save for the list itself.
    virtual void saveChanges() {}
    // Drops the handlers and the items and clears the busy flag. Each
    // repository's own free also forgets its singleton.
    virtual void free();

    void itemChanged(const DTEntityPtr& entity) { itemChangedAndNotifyChange(entity, true); }
    // With notify, a completed event of type 1 with the entity, or for none a
    // failure event of type 1 without an error.
    void itemChangedAndNotifyChange(const DTEntityPtr& entity, bool notify);

    void includeChangeEventHandler(const DTChangeEventHandlerPtr& handler);
    void excludeChangeEventHandler(const DTChangeEventHandlerPtr& handler);
    void removeChangeEventHandlers();
    size_t changeEventHandlerCount() const { return handlers_.count(); }
    void notifyChangeCompleted(const DTChangeCompletedEventArgsPtr& args);
    void notifyChangeException(const DTChangeExceptionEventArgsPtr& args);

protected:
    // A completed event of that type with the entity, or for none a failure
    // event of that type without an error.
    void notifyItemOutcome(const DTEntityPtr& entity, int32_t changeType);

    std::vector<DTEntityPtr> items_;
    // The busy flag of the repository's own server exchange.
    bool _isExchangeInProgress = false;

private:
    DTChangeEventHandlerList handlers_;
};

using DTRepositoryPtr = std::shared_ptr<DTRepository>;
