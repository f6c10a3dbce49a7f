/*
 * Runs the loan repository's two server verbs through a static verb table. Each verb builds its
 * request and reads its answer. "update" merges the loan list by Number, and "verify" looks up one
 * typed number. The probe loan travels inside the request's Info under one key, so the answer side
 * can read its Name back. New loans reach the change event; loans already stored are changed in
 * place and are not listed.
 */
#include "src/Core/ObjectModel/OMLoanRepository.h"

#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOLoans.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {
const char* const kProbe = "Loan";
}  // namespace

const OMVerbTable<OMLoanRepository>& OMLoanRepository::Verbs() {
    // Update is the table's default verb, and events are not marked with the verb that raised
    // them.
    static const OMVerbTable<OMLoanRepository> verbs{
        {
            {OMVerbs::Update, DTChangeTypeAdded,
             [](OMLoanRepository&, const kv::Dictionary&) { return EXRequestFactory::buildLoanListRequest(); },
             [](OMLoanRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnUpdate(a, e);
             }},
            {OMVerbs::Verify, DTChangeTypeChanged,
             [](OMLoanRepository&, const kv::Dictionary& args) {
                 auto probe = args.at(kProbe).objectAs<OMLoan>();
                 auto request = EXRequestFactory::buildInfoRequestForLoan(probe->Number());
                 // Kept on the request so afterExchangeCompletedOnVerify can read the probe's Name
                 // back when the answer comes.
                 request->Info()[kProbe] = kv::Value(probe);
                 return request;
             },
             [](OMLoanRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnVerify(a, e);
             }},
        },
        OMVerbs::Update,
        /*EventsCarryVerb=*/false,
    };
    return verbs;
}

void OMLoanRepository::verify(const OMLoanPtr& probe, const DTChangeEventHandlerPtr& handler) {
    // A null probe sends nothing and calls no handler.
    if (!probe) return;
    startWork(OMVerbs::Verify, {{kProbe, kv::Value(probe)}}, handler);
}

void OMLoanRepository::afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer,
                                                      DTChangeCompletedEventArgs& event) {
    // Example: if the stored loan "123" has status "A" and the list says "B", only its status
    // changes to "B" and it is not listed in the event. A number not stored yet is added and
    // listed.
    for (const auto& o : OMAnswer::dataObject<DOLoans>(answer).getLoans()) {
        // A null entry in the answer's list is handed to OMAnswer::lacks with "loan".
        if (!o) OMAnswer::lacks("loan");
        // A known loan takes the list's status; its other fields stay.
        if (auto known = std::static_pointer_cast<OMLoan>(entityWithKey("Number", o->getLoanNumber().value_or("")))) {
            known->setRemoved(false);
            known->setStatus(o->getStatus().value_or(""));
            known->setDetailAvailable(true);
            // Saved without notifying entity observers, so only newly added loans show in the
            // event.
            known->saveChangesAvecNotifyEntityObservers(false, false);
            continue;
        }
        event.addChangedItem(addFromAnswer(OMLoan::initWithDataObject(*o)));
    }
}

void OMLoanRepository::afterExchangeCompletedOnVerify(const EXExchangeTaskAvecSuccess& answer,
                                                      DTChangeCompletedEventArgs& event) {
    const auto& loan = OMAnswer::dataObject<DOLoan>(answer);
    // A number that is already stored is revived and saved, and the event stays empty.
    if (auto known = entityWithKey("Number", loan.getLoanNumber().value_or(""))) {
        reviveAndSave(*known);
        return;
    }
    auto probe = answer.Request()->Info()[kProbe].objectAs<OMLoan>();
    // If the probe is missing from the request's Info, the new loan is stored with an empty Name.
    event.addChangedItem(addFromAnswer(OMLoan::initWithNameAndDataObject(probe ? probe->Name() : "", loan)));
}
