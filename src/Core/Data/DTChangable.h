#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "src/Core/Data/DTChangeEventHandler.h"

// What screens call to ask an entity or repository for server work.
class DTChangable {
public:
    virtual ~DTChangable() = default;
    virtual bool isChangeInProgress() = 0;
    virtual void changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                                const DTChangeEventHandlerPtr& handler) = 0;
};
