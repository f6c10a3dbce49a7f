#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMPlan.h"

class DODepositInterest;

// One deposit interest plan of the bank (table "interestplans").
class OMInterestPlan : public OMPlan {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // The plan's numeric code is kept as its decimal text ("0" when missing).
    static std::shared_ptr<OMInterestPlan> initWithDataObject(const DODepositInterest& object);
};

using OMInterestPlanPtr = std::shared_ptr<OMInterestPlan>;
