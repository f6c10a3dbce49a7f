#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"

// Implemented by the screens that watch an entity or a repository. The sender
// is the entity or repository that sends the notice.
class DTChangeEventHandler {
public:
    virtual ~DTChangeEventHandler() = default;
    virtual void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) = 0;
    virtual void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) = 0;
};

using DTChangeEventHandlerPtr = std::shared_ptr<DTChangeEventHandler>;
