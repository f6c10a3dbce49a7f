/*
 * Table and answer reader of incoming events. Table lists the event's own columns first and
 * appends the shared execution columns, so those eight are always last. initWithDataObject fills a
 * new event from one answer element. It resolves each deposit number through depositNumbered,
 * which finds a stored deposit or stores a new transfer target at once. The event itself is left
 * for the caller to store.
 */
#include "src/Core/ObjectModel/OMIncomingEvent.h"

#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"

namespace {

// The stored deposit of that number, or a new transfer target stored now.
OMDepositPtr depositNumbered(const std::optional<std::string>& number) {
    auto deposits = OMDepositRepository::Current();
    // Only the number is matched. A missing number becomes the empty text, which getBySign never
    // matches, so a new target is added for it.
    if (auto known = deposits->getBySign(number.value_or(""))) return known;
    // The new target is stored now, even if the event is never stored.
    return deposits->add(OMDeposit::newWithNumberAndOwnership(number.value_or(""), AccountOwnershipTarget));
}

}  // namespace

const OMEntityTable& OMIncomingEvent::Table() {
    using E = OMIncomingEvent;
    static const OMEntityTable table(
        DTTables::IncomingEvents,
        [] {
            std::vector<OMColumn> columns = {
                OMColumns::id(),
                OMColumns::reference<&E::Source, &E::setSource>("sourceid", "Source", DTTables::Deposits),
                OMColumns::reference<&E::Target, &E::setTarget>("targetid", "Target", DTTables::Deposits),
                OMColumns::text<&E::OrderSerial, &E::setOrderSerial>("orderserial", "OrderSerial"),
                OMColumns::text<&E::EventSerial, &E::setEventSerial>("eventserial", "EventSerial"),
            };
            // Appended after the event's own columns so the shared eight come last, as in the
            // table.
            for (auto& c : executionColumns()) columns.push_back(std::move(c));
            return columns;
        }(),
        [] { return OMIncomingEventRepository::Current(); });
    return table;
}

std::shared_ptr<OMIncomingEvent> OMIncomingEvent::initWithDataObject(const DODestinationAutoTransferDetail& object) {
    auto event = std::make_shared<OMIncomingEvent>();
    // Assigned directly rather than through setSource.
    event->source_ = depositNumbered(object.getSourceDeposit());
    event->target_ = depositNumbered(object.getDestinationDeposit());
    event->orderSerial_ = object.getSerial().value_or("");
    event->eventSerial_ = object.getTransactionSerial().value_or("");
    event->setDocumentNumber(object.getDocNumber().value_or(""));
    event->setStatus(object.getAutoWithdrawalType().value_or(""));
    event->setSuccess(object.getSuccessful().value_or(false));
    // Starts at 0, not at the no-count default of a new execution.
    event->setTryCount(0);
    event->setTransactionAmount(amountOfAnswer(object.getRequestedAmount()));
    event->setTransferredAmount(amountOfAnswer(object.getTransferredAmount()));
    // The setters apply the date-only mark to the day taken from the answer.
    event->setTransactionAt(OMStandingFields::dayOfAnswer(object.getTransactionDate()));
    event->setTransferredAt(OMStandingFields::dayOfAnswer(object.getTransferredDate()));
    return event;
}
