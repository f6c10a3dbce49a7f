/*
 * Keeps change handlers as weak references, so being listed never keeps a screen alive. include
 * adds each live handler at most once, exclude removes it, dropExpired prunes dead entries, and
 * each notice runs over a strong snapshot.
 */
#include "src/Core/Data/DTChangeEventHandlerList.h"

#include <algorithm>

namespace {
// Both the owner and the pointer must match; an expired entry locks to null and so never matches a
// live handler.
bool same(const std::weak_ptr<DTChangeEventHandler>& a, const DTChangeEventHandlerPtr& b) {
    return !a.owner_before(b) && !b.owner_before(a) && a.lock().get() == b.get();
}
}  // namespace

void DTChangeEventHandlerList::include(const DTChangeEventHandlerPtr& handler) {
    if (!handler) return;
    // Pruning first stops dead entries from piling up between includes.
    dropExpired();
    for (const auto& h : handlers_) {
        if (same(h, handler)) return;
    }
    handlers_.push_back(handler);
}

void DTChangeEventHandlerList::exclude(const DTChangeEventHandlerPtr& handler) {
    if (!handler) return;
    std::erase_if(handlers_, [&](const auto& h) { return same(h, handler); });
}

void DTChangeEventHandlerList::dropExpired() {
    std::erase_if(handlers_, [](const auto& h) { return h.expired(); });
}

// Handlers that expired since the last prune are skipped, not passed on as null.
std::vector<DTChangeEventHandlerPtr> DTChangeEventHandlerList::snapshot() const {
    std::vector<DTChangeEventHandlerPtr> out;
    out.reserve(handlers_.size());
    for (const auto& h : handlers_) {
        if (auto p = h.lock()) out.push_back(std::move(p));
    }
    return out;
}

void DTChangeEventHandlerList::notifyCompleted(const kv::ObjectPtr& sender,
                                               const DTChangeCompletedEventArgsPtr& args) const {
    // The snapshot holds every handler alive until the notice ends.
    for (const auto& h : snapshot()) h->onChangeCompleted(sender, args);
}

void DTChangeEventHandlerList::notifyException(const kv::ObjectPtr& sender,
                                               const DTChangeExceptionEventArgsPtr& args) const {
    // A snapshot here too, so a handler that excludes itself or another during the notice does not
    // disturb the loop.
    for (const auto& h : snapshot()) h->onChangeException(sender, args);
}
