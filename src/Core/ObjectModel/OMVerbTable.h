#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXRequest.h"

// One kind of server work of an entity or repository: the verb, the request
// it sends and the handler that merges its answer.
template <class Self>
struct OMVerb {
    std::string Verb;
    // The change type of the completed event.
    int32_t ChangeType = 1;
    // Builds the request from the object and the arguments of the call; may
    // put context for the answer into the request's Info.
    std::function<EXRequestPtr(Self&, const kv::Dictionary& args)> Request;
    // Merges the answer: reads the data object, stores rows (inside one
    // transaction), adds the affected entities to the event and sets its Tag.
    // Anything it raises becomes the failure event.
    std::function<void(Self&, const EXExchangeTaskAvecSuccess&, DTChangeCompletedEventArgs&)> Answer;
};

// Verbs written for a base class (the history's for any account), as verbs
// of a class derived from it.
template <class Self, class Base>
std::vector<OMVerb<Self>> OMVerbsOfBase(const std::vector<OMVerb<Base>>& verbs) {
    std::vector<OMVerb<Self>> out;
    out.reserve(verbs.size());
    for (const auto& v : verbs) {
        out.push_back({v.Verb, v.ChangeType,
                       [request = v.Request](Self& s, const kv::Dictionary& args) { return request(s, args); },
                       [answer = v.Answer](Self& s, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                           answer(s, a, e);
                       }});
    }
    return out;
}

// The server work of one class.
template <class Self>
struct OMVerbTable {
    std::vector<OMVerb<Self>> Verbs;
    // A class with a single kind of exchange names it here: its
    // changeWithVerb ignores the verb and the arguments and starts this one.
    // "" when changeWithVerb dispatches on the verb (unknown verbs raise).
    std::string AnyVerbStarts;
    // Entities with a verb table put the verb into their events; repositories
    // and classes with a single kind of exchange leave it "".
    bool EventsCarryVerb = true;
    // Whether the request carries the verb as its own (the session's queue
    // log lines show it). A class whose only exchange sets no verb says NO;
    // its answers then go to its only verb.
    bool RequestCarriesVerb = true;

    const OMVerb<Self>* find(const std::string& verb) const {
        for (const auto& v : Verbs) {
            if (v.Verb == verb) return &v;
        }
        return nullptr;
    }
};
