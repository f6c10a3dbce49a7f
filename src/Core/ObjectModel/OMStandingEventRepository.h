#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"

// The executions of every standing order (table "standingevents"). Filled by
// the orders' "detail" answers, which the order stores through here; it never
// talks to the server itself.
class OMStandingEventRepository : public OMRepositoryOf<OMStandingEventRepository, OMStandingEvent> {
public:
    // No sign identifies an execution.
    OMStandingEventPtr getBySign(const std::string&) const { return nullptr; }

    // Stores an execution of an answer without notice; raises "AddEntity" on failure.
    OMStandingEventPtr storeFromAnswer(const OMStandingEventPtr& event) {
        return std::static_pointer_cast<OMStandingEvent>(addFromAnswer(event));
    }
};

using OMStandingEventRepositoryPtr = std::shared_ptr<OMStandingEventRepository>;
