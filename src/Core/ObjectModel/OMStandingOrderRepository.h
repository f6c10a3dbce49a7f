#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"

// The customer's standing orders (table "standingorders"). Its server work:
// "update" (the whole list) and "filter" (the list filtered by "Deposit",
// "MinAmount", "MaxAmount" and "MinDate"), both merged by Serial: a known
// order takes the answer's status, note, flag and counts and is saved (its
// own type-1 notice), a new one is stored. "update" lists the new orders,
// "filter" (with the verb "filter") every order of the answer. Orders the
// server no longer lists stay stored.
class OMStandingOrderRepository
    : public OMChangable<OMStandingOrderRepository, OMRepositoryOf<OMStandingOrderRepository, OMStandingOrder>> {
public:
    static const OMVerbTable<OMStandingOrderRepository>& Verbs();

    // The answer of both verbs; with listEvery the known entities are listed too.
    void merge(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event, bool listEvery);
};

using OMStandingOrderRepositoryPtr = std::shared_ptr<OMStandingOrderRepository>;
