#pragma once

#include <memory>

#include "j2c/DataObjects/DODepositInterests.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMInterestPlan.h"
#include "src/Core/ObjectModel/OMPlanRepositoryOf.h"

// The bank's deposit interest plans (table "interestplans"), replaced as a
// whole by each refresh.
class OMInterestPlanRepository
    : public OMPlanRepositoryOf<OMInterestPlanRepository, OMInterestPlan, DODepositInterests> {
public:
    static EXRequestPtr buildRequest() { return EXRequestFactory::buildInterestPlanRequest(); }
    static DOList<DODepositInterest> plansOf(const DODepositInterests& answer) { return answer.getDepositInterests(); }
};

using OMInterestPlanRepositoryPtr = std::shared_ptr<OMInterestPlanRepository>;
