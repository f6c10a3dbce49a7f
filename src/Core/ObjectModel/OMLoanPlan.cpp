/*
 * Builds loan plans from the server's loan answer and ties the loan plan table, with the shared
 * plan columns, to its repository.
 */
#include "src/Core/ObjectModel/OMLoanPlan.h"

#include "j2c/DataObjects/DOLoanInfo.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMLoanPlanRepository.h"

const OMEntityTable& OMLoanPlan::Table() {
    static const OMEntityTable table(DTTables::LoanPlans, planColumns(),
                                     [] { return OMLoanPlanRepository::Current(); });
    return table;
}

std::shared_ptr<OMLoanPlan> OMLoanPlan::initWithDataObject(const DOLoanInfo& object) {
    auto plan = std::make_shared<OMLoanPlan>();
    // An absent code becomes an empty string; the last argument is passed as no value.
    plan->fillFromAnswer(object.getTitle(), object.getCode().value_or(""), object.getRate(), object.getDescription(),
                         std::nullopt);
    return plan;
}
