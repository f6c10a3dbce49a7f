/*
 * Request building and merging for incoming events. filteredRequest turns a Target deposit
 * argument into its number before the filtered list request is built. merge matches each answered
 * event to a stored one by both serials. It stores new ones, and reports known ones only when
 * every event is to be listed.
 */
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"

#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMListVerbs.h"

namespace {

// The builder reads the target deposit's number as text.
EXRequestPtr filteredRequest(const kv::Dictionary& given) {
    // Works on a copy, so the caller's arguments are unchanged. A deposit becomes its number, text
    // stays, anything else is dropped.
    kv::Dictionary args = given;
    auto target = args.find("Target");
    if (target != args.end()) {
        if (auto deposit = target->second.objectAs<OMDeposit>()) {
            target->second = kv::Value(deposit->Number());
        } else if (!target->second.isText()) {
            args.erase(target);
        }
    }
    return EXRequestFactory::buildIncomingEventListRequestFilteredWithArgs(args);
}

}  // namespace

const OMVerbTable<OMIncomingEventRepository>& OMIncomingEventRepository::Verbs() {
    // Made once, on first use.
    static const auto verbs = updateAndFilterVerbs<OMIncomingEventRepository>(
        &EXRequestFactory::buildIncomingEventListRequest, &filteredRequest);
    return verbs;
}

void OMIncomingEventRepository::merge(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event,
                                      bool listEvery) {
    const auto& list = OMAnswer::dataObject<DODestinationAutoTransferDetails>(answer).getAutoTransferDetails();
    for (const auto& element : list.toVector()) {
        // A null element is passed to OMAnswer::lacks.
        if (!element) OMAnswer::lacks("autoTransferDetail");
        const std::string orderSerial = element->getSerial().value_or("");
        const std::string eventSerial = element->getTransactionSerial().value_or("");
        OMIncomingEventPtr known;
        // A linear search of the stored events for each element. The pair of serials identifies an
        // event, and empty serials are compared like any other.
        for (const auto& e : items()) {
            if (e->OrderSerial() == orderSerial && e->EventSerial() == eventSerial) {
                known = e;
                break;
            }
        }
        if (known) {
            // Known events are never updated; they only appear in the event when listEvery is set.
            if (listEvery) event.addChangedItem(known);
            continue;
        }
        // New events are stored and always listed.
        event.addChangedItem(addFromAnswer(OMIncomingEvent::initWithDataObject(*element)));
    }
}
