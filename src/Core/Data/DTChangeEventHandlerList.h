#pragma once

#include <memory>
#include <vector>

#include "src/Core/Data/DTChangeEventHandler.h"

// The change handlers of one entity or repository: non-owning, in insertion
// order, without duplicates. A notice goes over a snapshot taken when it
// starts, so a handler may add or remove handlers (itself too) while it is
// told; the change counts from the next notice.
class DTChangeEventHandlerList {
public:
    void include(const DTChangeEventHandlerPtr& handler);
    void exclude(const DTChangeEventHandlerPtr& handler);
    void clear() { handlers_.clear(); }

    // Live handlers, in order (expired ones are skipped).
    std::vector<DTChangeEventHandlerPtr> snapshot() const;
    size_t count() const { return snapshot().size(); }

    void notifyCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) const;
    void notifyException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) const;

private:
    void dropExpired();

    std::vector<std::weak_ptr<DTChangeEventHandler>> handlers_;
};
