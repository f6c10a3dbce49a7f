/*
 * Finds stored executions by order serial and due second, or by order Id, and stores a detail
 * answer's executions: those already known are updated, the rest are added.
 */
#include "src/Core/ObjectModel/OMStandingEventRepository.h"

#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMStandingFields.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"

OMStandingEventPtr OMStandingEventRepository::eventOf(const std::string& orderSerial, kv::Date transactionAt) const {
    // A linear scan where the first match wins; executions without an order never match.
    for (const auto& e : items()) {
        if (e->StandingOrder() && e->StandingOrder()->Serial() == orderSerial && e->TransactionAt() == transactionAt) {
            return e;
        }
    }
    return nullptr;
}

std::vector<OMStandingEventPtr> OMStandingEventRepository::eventsOf(const OMStandingOrder& order) const {
    std::vector<OMStandingEventPtr> out;
    for (const auto& e : items()) {
        if (e->StandingOrder() && e->StandingOrder()->Id() == order.Id()) out.push_back(e);
    }
    return out;
}

void OMStandingEventRepository::storeDetail(const OMStandingOrderPtr& order,
                                            const std::vector<std::shared_ptr<DOAutoTransferDetail>>& executions) {
    for (const auto& execution : executions) {
        if (!execution) OMAnswer::lacks("execution");
        const kv::Date due = OMStandingFields::dayOfAnswer(execution->getTransactionDate());
        // The execution's own serial is matched against the linked order's Serial. The due date is
        // cut to whole seconds, as stored TransactionAt values are, so the exact comparison can
        // match.
        if (auto known = eventOf(execution->getSerial().value_or(""), due)) {
            known->updateWithDataObjectAndStandingOrder(*execution, order);
            // A known execution is saved in place instead of being stored again, so the same
            // execution is not added twice.
            known->saveChangesAvecNotifyEntityObservers(false, false);
            continue;
        }
        storeFromAnswer(OMStandingEvent::initWithDataObjectAndStandingOrder(*execution, order));
    }
}
