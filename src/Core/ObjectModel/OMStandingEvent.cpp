#include "src/Core/ObjectModel/OMStandingEvent.h"

#include <charconv>

#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// The tries arrive as a text; 0 when it holds no number.
uint32_t triesOf(const std::optional<std::string>& text) {
    if (!text) return 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end != text->data() ? static_cast<uint32_t>(value) : 0;
}

kv::Decimal amountOf(const std::optional<double>& value) {
    return value ? kv::Decimal::fromDouble(*value) : DecimalExtender::defaulValue();
}

}  // namespace

const OMEntityTable& OMStandingEvent::Table() {
    using E = OMStandingEvent;
    static const OMEntityTable table(
        DTTables::StandingEvents,
        {
            OMColumns::id(),
            OMColumns::reference<&E::StandingOrder, &E::setStandingOrder>(
                "standingorderid", "StandingOrder",
                [](int32_t id) { return OMStandingOrderRepository::Current()->getById(id); }),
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
        [] { return OMStandingEventRepository::Current(); });
    return table;
}

OMStandingEvent::OMStandingEvent()
    : transactionAmount_(DecimalExtender::defaulValue()), transferredAmount_(DecimalExtender::defaulValue()) {}

std::shared_ptr<OMStandingEvent> OMStandingEvent::initWithDataObjectAndStandingOrder(
    const DOAutoTransferDetail& object, const OMStandingOrderPtr& order) {
    auto event = std::make_shared<OMStandingEvent>();
    event->documentNumber_ = object.getDocumentNumber().value_or("");
    event->transactionAmount_ = amountOf(object.getRequestedAmount());
    event->transferredAmount_ = amountOf(object.getTransferredAmount());
    event->setTransactionAt(OMStandingFields::dayOfAnswer(object.getTransactionDate()));
    event->updateWithDataObjectAndStandingOrder(object, order);
    return event;
}

void OMStandingEvent::updateWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object,
                                                           const OMStandingOrderPtr& order) {
    setStandingOrder(order);
    status_ = object.getStatus().value_or("");
    success_ = object.getSuccessful().value_or(false);
    tryCount_ = triesOf(object.getTransactionCount());
    setTransferredAt(OMStandingFields::dayOfAnswer(object.getTransferredDate()));
}
