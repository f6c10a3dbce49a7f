/*
 * Describes how interest plans are stored and turns the server's deposit interest objects into
 * plans, filling OMPlan's shared fields in one call.
 */
#include "src/Core/ObjectModel/OMInterestPlan.h"

#include <string>

#include "j2c/DataObjects/DODepositInterest.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMInterestPlanRepository.h"

const OMEntityTable& OMInterestPlan::Table() {
    static const OMEntityTable table(DTTables::InterestPlans, planColumns(),
                                     [] { return OMInterestPlanRepository::Current(); });
    return table;
}

std::shared_ptr<OMInterestPlan> OMInterestPlan::initWithDataObject(const DODepositInterest& object) {
    auto plan = std::make_shared<OMInterestPlan>();
    // A missing code becomes 0 before conversion, so code 12 is kept as "12" and an absent code as
    // "0".
    plan->fillFromAnswer(object.getTitle(), std::to_string(object.getCode().value_or(0)), object.getRate(),
                         object.getDescription(), object.getCurrency());
    return plan;
}
