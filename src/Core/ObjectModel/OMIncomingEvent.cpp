#include "src/Core/ObjectModel/OMIncomingEvent.h"

#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

OMDepositPtr depositById(int32_t id) { return OMDepositRepository::Current()->getById(id); }

// The stored deposit of that number, or a new transfer target stored now.
OMDepositPtr depositNumbered(const std::optional<std::string>& number) {
    auto deposits = OMDepositRepository::Current();
    if (auto known = deposits->getBySign(number.value_or(""))) return known;
    return deposits->add(OMDeposit::newWithNumberAndOwnership(number.value_or(""), AccountOwnershipTarget));
}

kv::Decimal amountOf(const std::optional<double>& value) {
    return value ? kv::Decimal::fromDouble(*value) : DecimalExtender::defaulValue();
}

}  // namespace

const OMEntityTable& OMIncomingEvent::Table() {
    using E = OMIncomingEvent;
    static const OMEntityTable table(
        DTTables::IncomingEvents,
        {
            OMColumns::id(),
            OMColumns::reference<&E::Source, &E::setSource>("sourceid", "Source", depositById),
            OMColumns::reference<&E::Target, &E::setTarget>("targetid", "Target", depositById),
            OMColumns::text<&E::OrderSerial, &E::setOrderSerial>("orderserial", "OrderSerial"),
            OMColumns::text<&E::EventSerial, &E::setEventSerial>("eventserial", "EventSerial"),
            OMColumns::text<&E::DocumentNumber, &E::setDocumentNumber>("documentnumber", "DocumentNumber"),
            OMColumns::text<&E::Status, &E::setStatus>("status", "Status"),
            OMColumns::boolean<&E::isSuccess, &E::setSuccess>("issuccess", "isSuccess"),
            OMStandingFields::count<&E::TryCount, &E::setTryCount>("trycount", "TryCount"),
            OMColumns::amount<&E::TransactionAmount, &E::setTransactionAmount>("transactionamount",
                                                                               "TransactionAmount"),
            OMColumns::amount<&E::TransferredAmount, &E::setTransferredAmount>("transferredamount",
                                                                               "TransferredAmount"),
            OMColumns::date<&E::TransactionAt, &E::setTransactionAt>("transactionat", "TransactionAt"),
            OMColumns::date<&E::TransferredAt, &E::setTransferredAt>("transferredat", "TransferredAt"),
        },
        [] { return OMIncomingEventRepository::Current(); });
    return table;
}

OMIncomingEvent::OMIncomingEvent()
    : transactionAmount_(DecimalExtender::defaulValue()), transferredAmount_(DecimalExtender::defaulValue()) {}

std::shared_ptr<OMIncomingEvent> OMIncomingEvent::initWithDataObject(const DODestinationAutoTransferDetail& object) {
    auto event = std::make_shared<OMIncomingEvent>();
    event->source_ = depositNumbered(object.getSourceDeposit());
    event->target_ = depositNumbered(object.getDestinationDeposit());
    event->orderSerial_ = object.getSerial().value_or("");
    event->eventSerial_ = object.getTransactionSerial().value_or("");
    event->documentNumber_ = object.getDocNumber().value_or("");
    event->status_ = object.getAutoWithdrawalType().value_or("");
    event->success_ = object.getSuccessful().value_or(false);
    event->tryCount_ = 0;
    event->transactionAmount_ = amountOf(object.getRequestedAmount());
    event->transferredAmount_ = amountOf(object.getTransferredAmount());
    event->setTransactionAt(OMStandingFields::dayOfAnswer(object.getTransactionDate()));
    event->setTransferredAt(OMStandingFields::dayOfAnswer(object.getTransferredDate()));
    return event;
}
