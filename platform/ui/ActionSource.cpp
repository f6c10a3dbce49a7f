#include "platform/ui/ActionSource.h"

namespace kv::ui {

void ActionSource::addTarget(Connectable::Action action, unsigned events) {
    if (action && events) targets_.push_back({std::move(action), events});
}

bool ActionSource::hasActionsForEvents(unsigned events) const {
    for (auto& t : targets_)
        if (t.events & events) return true;
    return false;
}

void ActionSource::sendActionsForControlEvents(unsigned events) {
    // The sender stays alive while its actions run.
    auto keep = actionSender();
    auto targets = targets_;  // an action may add or remove targets
    for (auto& t : targets)
        if (t.events & events) t.action(keep);
}

}  // namespace kv::ui
