#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"

class DOAutoTransferDetail;

// The executions of every standing order (table "standingevents"). Filled by
// the orders' "detail" answers; it never talks to the server itself. The
// order reaches its executions only through here.
class OMStandingEventRepository : public OMRepositoryOf<OMStandingEventRepository, OMStandingEvent> {
public:
    // No sign identifies an execution.
    OMStandingEventPtr getBySign(const std::string&) const { return nullptr; }

    // The first execution of the order with that serial due at that second.
    OMStandingEventPtr eventOf(const std::string& orderSerial, kv::Date transactionAt) const;
    // The executions of the order, in stored order.
    std::vector<OMStandingEventPtr> eventsOf(const OMStandingOrder& order) const;
    // The executions of a "detail" answer: a known one is updated and saved,
    // so the status and the tries of a retried execution survive the next
    // load; a new one is stored. Raises on an answer without an execution.
    void storeDetail(const OMStandingOrderPtr& order,
                     const std::vector<std::shared_ptr<DOAutoTransferDetail>>& executions);
    // Stores an execution of an answer without notice; raises "AddEntity" on failure.
    OMStandingEventPtr storeFromAnswer(const OMStandingEventPtr& event) {
        return std::static_pointer_cast<OMStandingEvent>(addFromAnswer(event));
    }
};

using OMStandingEventRepositoryPtr = std::shared_ptr<OMStandingEventRepository>;
