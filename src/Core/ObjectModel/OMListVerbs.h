#pragma once

#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Exchange/EXRequest.h"
#include "src/Core/ObjectModel/OMVerbTable.h"
#include "src/Core/ObjectModel/OMVerbs.h"

// The two verbs of a list repository merged by key (standing orders,
// incoming events): "update" for the whole list and "filter" for a part of
// it. Both notices are of type 0; an update's has no verb and lists the new
// entities, a filter's carries "filter" and lists every entity of the answer.
// R has merge(answer, event, listEvery).
template <class R>
OMVerbTable<R> updateAndFilterVerbs(EXRequestPtr (*update)(), EXRequestPtr (*filter)(const kv::Dictionary& args)) {
    return OMVerbTable<R>{
        {
            {OMVerbs::Update, DTChangeTypeAdded, [update](R&, const kv::Dictionary&) { return update(); },
             [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) { r.merge(a, e, false); }},
            {OMVerbs::Filter, DTChangeTypeAdded, [filter](R&, const kv::Dictionary& args) { return filter(args); },
             [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 e.setVerb(OMVerbs::Filter);
                 r.merge(a, e, true);
             }},
        },
        "",
        /*EventsCarryVerb=*/false,
    };
}
