/*
 * Fetches the customer's card list through a single verb and merges each answer into the stored
 * cards, keyed by Number. Verbs() gives OMChangable the request builder and points it at
 * afterExchangeCompleted as the answer handler. The remaining members read the stored list: the
 * two chooser lists, and the checks for the customer's own cards. resetAccessibility and free wipe
 * every card's PIN, CVV and expiry.
 */
#include "src/Core/ObjectModel/OMCardRepository.h"

#include <set>

#include "j2c/DataObjects/DOCards.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMVerbs.h"

const OMVerbTable<OMCardRepository>& OMCardRepository::Verbs() {
    // Built once, on first call. It has a single entry and List as the verb every start uses, so
    // changeWithVerb runs this entry whatever verb it is given, with empty arguments.
    static const OMVerbTable<OMCardRepository> verbs{
        {
            {OMVerbs::List, DTChangeTypeAdded,
             [](OMCardRepository&, const kv::Dictionary&) { return EXRequestFactory::buildCardListRequest(); },
             [](OMCardRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 // Runs inside storeOrShow, so the merge is stored in one commit or only shown.
                 r.afterExchangeCompleted(a, e);
             }},
        },
        OMVerbs::List,
        /*EventsCarryVerb=*/false,
        /*RequestCarriesVerb=*/false,
    };
    return verbs;
}

void OMCardRepository::afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer,
                                              DTChangeCompletedEventArgs& event) {
    std::vector<MergeItem> items;
    for (const auto& o : OMAnswer::dataObject<DOCards>(answer).getCards()) {
        // An element without a number names no card: it would become an own
        // card offered as a source.
        if (!o || o->getCardNumber().value_or("").empty()) continue;
        // The factory captures the element's shared pointer, so the element outlives this loop for
        // as long as mergeByKey holds the factory.
        items.push_back({o->getCardNumber().value_or(""), [o] { return OMCard::initWithDataObject(*o); }});
    }
    mergeByKey(items, "Number", reviveAndSave, event);
}

bool OMCardRepository::holdsOwnCard() const {
    for (const auto& c : items())
        if (c->Ownership() == AccountOwnershipOwn && !c->Number().empty()) return true;
    return false;
}

bool OMCardRepository::listsOwnCardIn(const EXExchangeTaskAvecSuccess& answer) const {
    // Own numbers are gathered first, so the answer is scanned only once. Empty numbers never
    // enter the set, so an answer element without a number, looked up as "", never matches.
    std::set<std::string> own;
    for (const auto& c : items())
        if (c->Ownership() == AccountOwnershipOwn && !c->Number().empty()) own.insert(c->Number());
    for (const auto& o : OMAnswer::dataObject<DOCards>(answer).getCards()) {
        if (o && own.count(o->getCardNumber().value_or("")) != 0) return true;
    }
    return false;
}

std::vector<CETitleValuePtr> OMCardRepository::getAsSource() const {
    std::vector<CETitleValuePtr> out;
    for (const auto& c : toTypedArray()) {
        // Ownership 0 (Own) and 2 (OwnAdded) qualify; the order follows toTypedArray.
        if (c->Ownership() == AccountOwnershipOwn || c->Ownership() == AccountOwnershipOwnAdded) {
            out.push_back(c->titleValue());
        }
    }
    return out;
}

std::vector<CETitleValuePtr> OMCardRepository::getAsTarget() const {
    std::vector<CETitleValuePtr> out;
    for (const auto& c : toTypedArray()) out.push_back(c->titleValue());
    return out;
}

void OMCardRepository::resetAccessibility() {
    // setAccessible(false) also wipes each card's secrets.
    for (const auto& c : items()) c->setAccessible(false);
}

void OMCardRepository::free() {
    // The secrets are wiped before the base releases the list, so a card still held elsewhere
    // afterwards keeps no PIN, CVV or expiry.
    resetAccessibility();
    OMChangable::free();
}
