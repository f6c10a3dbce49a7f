/*
 * Builds standing-order executions from "detail" answer objects and describes their table. Table()
 * joins the id, a reference to the owning order and the shared execution columns.
 * initWithDataObjectAndStandingOrder sets the fields that are fixed at creation, then hands over
 * to updateWithDataObjectAndStandingOrder, which also refreshes executions already stored, so new
 * and known executions get their changing fields written the same way.
 */
#include "src/Core/ObjectModel/OMStandingEvent.h"

#include <charconv>

#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"

namespace {

// The tries arrive as a text; 0 when it holds no number.
uint32_t triesOf(const std::optional<std::string>& text) {
    // A missing text counts as no tries. A text with no leading digits, such as "x3", leaves end
    // at the start and also yields 0, while "3x" yields 3.
    if (!text) return 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end != text->data() ? static_cast<uint32_t>(value) : 0;
}

}  // namespace

const OMEntityTable& OMStandingEvent::Table() {
    // Built once on first call. The repository is passed as a function rather than looked up here.
    static const OMEntityTable table(
        DTTables::StandingEvents,
        [] {
            std::vector<OMColumn> columns = {
                OMColumns::id(),
                OMColumns::reference<&OMStandingEvent::StandingOrder, &OMStandingEvent::setStandingOrder>(
                    "standingorderid", "StandingOrder", DTTables::StandingOrders),
            };
            // The execution columns come after the id and the order reference.
            for (auto& c : executionColumns()) columns.push_back(std::move(c));
            return columns;
        }(),
        [] { return OMStandingEventRepository::Current(); });
    return table;
}

std::shared_ptr<OMStandingEvent> OMStandingEvent::initWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object,
                                                                                     const OMStandingOrderPtr& order) {
    auto event = std::make_shared<OMStandingEvent>();
    event->setDocumentNumber(object.getDocumentNumber().value_or(""));
    event->setTransactionAmount(amountOfAnswer(object.getRequestedAmount()));
    event->setTransferredAmount(amountOfAnswer(object.getTransferredAmount()));
    // The due day is cut to whole seconds here, the form the repositories' lookups compare
    // against, so a later answer for the same execution finds this row.
    event->setTransactionAt(OMStandingFields::dayOfAnswer(object.getTransactionDate()));
    event->updateWithDataObjectAndStandingOrder(object, order);
    return event;
}

void OMStandingEvent::updateWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object,
                                                           const OMStandingOrderPtr& order) {
    // A null order leaves the current link in place, because setStandingOrder ignores null.
    setStandingOrder(order);
    setStatus(object.getStatus().value_or(""));
    setSuccess(object.getSuccessful().value_or(false));
    setTryCount(triesOf(object.getTransactionCount()));
    setTransferredAt(OMStandingFields::dayOfAnswer(object.getTransferredDate()));
}
