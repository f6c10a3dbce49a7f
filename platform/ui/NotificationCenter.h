#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace kv::ui {

// One posted notification: its name, the object that posted it (may be
// none) and a dictionary of details.
struct Notification {
    std::string name;
    ObjectPtr object;
    Dictionary userInfo;
};

// Delivers notifications to their observers, at once and in the order the
// observers were added. An observer is known by a key (as a rule the
// observing object's address) so that it can stop observing; it may observe
// one sender only (held weakly) or every sender.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& Current();

    // `sender` none: from any sender. Adding the same observer, name and
    // sender again replaces the handler.
    void addObserver(const void* observer, const std::string& name, const ObjectPtr& sender, Handler handler);
    // Every observation of `observer`, or only those of `name`.
    void removeObserver(const void* observer, const std::string& name = "");
    void postNotification(const std::string& name, const ObjectPtr& sender = nullptr, const Dictionary& userInfo = {});
    size_t observerCount() const { return entries_.size(); }
    // Forgets every observer (tests).
    void removeAll() { entries_.clear(); }

private:
    struct Entry {
        uint64_t id;
        const void* observer;
        std::string name;
        bool anySender;
        std::weak_ptr<Object> sender;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace kv::ui
