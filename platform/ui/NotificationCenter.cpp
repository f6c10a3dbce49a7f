/*
 * Keeps observations as a list of entries, each with an id, the observer key, a name, a weakly
 * held sender or an any-sender flag, and a shared handler. addObserver replaces the handler of a
 * matching entry or appends one with a fresh id. postNotification first collects the matching ids
 * and handlers, then runs each only if its id is still listed when its turn comes.
 */
#include "platform/ui/NotificationCenter.h"

#include <algorithm>

namespace kv::ui {

NotificationCenter& NotificationCenter::Current() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, const ObjectPtr& sender,
                                     Handler handler) {
    if (!handler) return;
    // Matches only when both entries are any-sender, or both name the same live sender; an entry
    // whose sender has expired never matches, so adding again appends a second entry.
    auto same = [&](const Entry& e) {
        return e.observer == observer && e.name == name && e.anySender == !sender &&
               (!sender || e.sender.lock() == sender);
    };
    auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it != entries_.end()) {
        it->handler = std::make_shared<Handler>(std::move(handler));
        return;
    }
    // Ids only grow, so a removed entry's id is never reused by a later add.
    entries_.push_back({nextId_++, observer, name, !sender, sender, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.observer == observer && (name.empty() || e.name == name); }),
        entries_.end());
}

void NotificationCenter::postNotification(const std::string& name, const ObjectPtr& sender,
                                          const Dictionary& userInfo) {
    Notification n{name, sender, userInfo};
    // Handlers may add or remove observers: deliver to those present now
    // that are still present when their turn comes.
    std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> due;
    for (auto& e : entries_) {
        if (e.name != name) continue;
        // A sender-bound entry is skipped when the post has no sender or the entry's sender has
        // expired.
        if (!e.anySender && (!sender || e.sender.lock() != sender)) continue;
        // The copied handler pointer keeps the handler alive even if a handler before it erases or
        // replaces this entry.
        due.emplace_back(e.id, e.handler);
    }
    for (auto& [id, handler] : due) {
        bool present = std::any_of(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
        if (present) (*handler)(n);
    }
}

}  // namespace kv::ui
