/*
 * The base repository keeps one table's entities in memory and the handlers for its change
 * notices. clear goes through the current data context and empties the list only when the delete
 * succeeds. Item outcomes become a completed event carrying the entity, or, when there is no
 * entity, an exception event.
 */
#include "src/Core/Data/DTRepository.h"

#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Data/DTDataContext.h"

std::vector<DTEntityPtr> DTRepository::toArray() const { return items_; }

std::string DTRepository::getTableName() const { DTMustOverrideMethod(); }

bool DTRepository::clear() {
    auto context = DTDataContext::Current();
    // With no current context, or a failed delete, the result is false and the list is left as it
    // was.
    if (!context || !context->executeDeleteOnTable(getTableName())) return false;
    items_.clear();
    return true;
}

void DTRepository::free() {
    handlers_.clear();
    items_.clear();
    // shrink_to_fit also releases the list's capacity, not only its items.
    items_.shrink_to_fit();
    _isExchangeInProgress = false;
}

void DTRepository::includeChangeEventHandler(const DTChangeEventHandlerPtr& handler) { handlers_.include(handler); }

void DTRepository::excludeChangeEventHandler(const DTChangeEventHandlerPtr& handler) { handlers_.exclude(handler); }

void DTRepository::removeChangeEventHandlers() { handlers_.clear(); }

void DTRepository::notifyChangeCompleted(const DTChangeCompletedEventArgsPtr& args) {
    // Null when the repository is not owned by a shared_ptr.
    auto self = weak_from_this().lock();
    handlers_.notifyCompleted(self, args);
}

void DTRepository::notifyChangeException(const DTChangeExceptionEventArgsPtr& args) {
    auto self = weak_from_this().lock();
    handlers_.notifyException(self, args);
}

void DTRepository::itemChangedAndNotifyChange(const DTEntityPtr& entity, bool notify) {
    if (notify) notifyItemOutcome(entity, DTChangeTypeChanged);
}

void DTRepository::notifyItemOutcome(const DTEntityPtr& entity, int changeType) {
    if (entity) {
        auto event = DTChangeCompletedEventArgs::initWithChangeType(changeType);
        event->addChangedItem(entity);
        notifyChangeCompleted(event);
    } else {
        // A null entity yields an exception event with no error attached.
        notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, changeType));
    }
}
