#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMIncomingEvent.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The incoming standing-order transfers (table "incomingevents"). Its server
// work: "update" (the events up to today) and "filter" ("MinDate",
// "MaxDate", "MinAmount", "MaxAmount", "Target"), both merged by order serial
// and event serial. A known event keeps its stored values. "update" lists the
// new events, "filter" (with the verb "filter") every event of the answer.
class OMIncomingEventRepository
    : public OMChangable<OMIncomingEventRepository, OMRepositoryOf<OMIncomingEventRepository, OMIncomingEvent>> {
public:
    static const OMVerbTable<OMIncomingEventRepository>& Verbs();

    // No sign identifies an incoming event.
    OMIncomingEventPtr getBySign(const std::string&) const { return nullptr; }

    // The answer of both verbs; with listEvery the known entities are listed too.
    void merge(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event, bool listEvery);
};

using OMIncomingEventRepositoryPtr = std::shared_ptr<OMIncomingEventRepository>;
