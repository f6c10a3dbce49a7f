#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMPlan.h"

class DOLoanInfo;

// One loan plan of the bank (table "loanplans").
class OMLoanPlan : public OMPlan {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // The plan's code is kept as the server sends it.
    static std::shared_ptr<OMLoanPlan> initWithDataObject(const DOLoanInfo& object);
};

using OMLoanPlanPtr = std::shared_ptr<OMLoanPlan>;
