#pragma once

#include <memory>

#include "j2c/DataObjects/DOLoansInfo.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMLoanPlan.h"
#include "src/Core/ObjectModel/OMPlanRepositoryOf.h"

// The bank's loan plans (table "loanplans"), replaced as a whole by each refresh.
class OMLoanPlanRepository : public OMPlanRepositoryOf<OMLoanPlanRepository, OMLoanPlan, DOLoansInfo> {
public:
    static EXRequestPtr buildRequest() { return EXRequestFactory::buildLoanPlanRequest(); }
    static DOList<DOLoanInfo> plansOf(const DOLoansInfo& answer) { return answer.getLoans(); }
};

using OMLoanPlanRepositoryPtr = std::shared_ptr<OMLoanPlanRepository>;
