/*
 * Defines the standing order's table and server verbs, and turns list and detail answers into
 * stored orders, deposits and executions. A list answer goes through initWithDataObject or
 * updateWithDataObject. The "detail" verb asks for the executions of the order's source deposit
 * and serial. afterDetail first fixes the target deposit from the first execution, then hands all
 * executions to storeDetail, which updates or stores each one. Executions link back to orders
 * through the id lookup registered below, and StandingEvents reads them back by scanning the event
 * repository.
 */
#include "src/Core/ObjectModel/OMStandingOrder.h"

#include "j2c/DataObjects/DOAutoTransfer.h"
#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

// An execution links to its order; no sign identifies an order.
const bool linked = OMLinks::provide<OMStandingOrder>(
    DTTables::StandingOrders, [](int32_t id) { return OMStandingOrderRepository::Current()->getById(id); });

}  // namespace

namespace {

// The first stored execution of the order with that serial due at that second.
OMStandingEventPtr eventOf(const OMStandingEventRepository& events, const std::string& orderSerial,
                           kv::Date transactionAt) {
    // The first hit wins; executions without an order are skipped.
    for (const auto& e : events.items()) {
        if (e->StandingOrder() && e->StandingOrder()->Serial() == orderSerial && e->TransactionAt() == transactionAt) {
            return e;
        }
    }
    return nullptr;
}

// The executions of a "detail" answer: a known one is updated and saved, so
// the status and the tries of a retried execution survive the next load; a
// new one is stored. Raises on an answer without an execution.
void storeDetail(const OMStandingOrderPtr& order,
                 const std::vector<std::shared_ptr<DOAutoTransferDetail>>& executions) {
    auto events = OMStandingEventRepository::Current();
    for (const auto& execution : executions) {
        if (!execution) OMAnswer::lacks("execution");
        // Cut to whole seconds so it compares equal to the stored TransactionAt of the same
        // execution.
        const kv::Date due = OMStandingFields::dayOfAnswer(execution->getTransactionDate());
        if (auto known = eventOf(*events, execution->getSerial().value_or(""), due)) {
            // Known executions are only updated; their creation-time fields (document number,
            // amounts, due day) are not rewritten.
            known->updateWithDataObjectAndStandingOrder(*execution, order);
            known->saveChangesAvecNotifyEntityObservers(false, false);
            continue;
        }
        events->storeFromAnswer(OMStandingEvent::initWithDataObjectAndStandingOrder(*execution, order));
    }
}

}  // namespace

const OMEntityTable& OMStandingOrder::Table() {
    using O = OMStandingOrder;
    // Built once. The four counts use the unsigned 32-bit column form, so kNoCount is written as
    // 4294967295 and read back as all bits set.
    static const OMEntityTable table(
        DTTables::StandingOrders,
        {
            OMColumns::id(),
            OMColumns::text<&O::Name, &O::setName>("name", "Name"),
            OMColumns::reference<&O::Source, &O::setSource>("sourceid", "Source", DTTables::Deposits),
            OMColumns::reference<&O::Target, &O::setTarget>("targetid", "Target", DTTables::Deposits),
            OMColumns::text<&O::Serial, &O::setSerial>("serial", "Serial"),
            OMColumns::text<&O::Status, &O::setStatus>("status", "Status"),
            OMColumns::text<&O::Description, &O::setDescription>("description", "Description"),
            OMColumns::boolean<&O::IsActive, &O::setActive>("isactive", "IsActive"),
            OMColumns::date<&O::CreatedAt, &O::setCreatedAt>("createdat", "CreatedAt"),
            OMColumns::date<&O::StartedAt, &O::setStartedAt>("startedat", "StartedAt"),
            OMStandingFields::count<&O::SuccessCount, &O::setSuccessCount>("successcount", "SuccessCount"),
            OMStandingFields::count<&O::FailureCount, &O::setFailureCount>("failurecount", "FailureCount"),
            OMStandingFields::count<&O::SuspendCount, &O::setSuspendCount>("suspendcount", "SuspendCount"),
            OMStandingFields::count<&O::ImatureCount, &O::setImatureCount>("imaturecount", "ImatureCount"),
            OMColumns::computed<O>("StandingEvents",
                                   [](const O& o) {
                                       // Computed on each read: a fresh scan of the event
                                       // repository, wrapped as an array of entity values.
                                       kv::Array events;
                                       for (const auto& e : o.StandingEvents()) events.emplace_back(e);
                                       return kv::Value(std::move(events));
                                   }),
        },
        [] { return OMStandingOrderRepository::Current(); });
    return table;
}

const OMVerbTable<OMStandingOrder>& OMStandingOrder::Verbs() {
    using O = OMStandingOrder;
    static const OMVerbTable<O> verbs{{
        {OMVerbs::Detail, DTChangeTypeChanged,
         [](O& o, const kv::Dictionary&) {
             // An order without a source deposit asks with an empty deposit number.
             return EXRequestFactory::buildStandingEventListRequestForDeposit(o.source_ ? o.source_->Number() : "",
                                                                              o.serial_);
         },
         [](O& o, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) { o.afterDetail(a, e); }},
        // The new status arrives with the next list refresh.
        {OMVerbs::Cancel, DTChangeTypeChanged,
         [](O& o, const kv::Dictionary&) {
             return EXRequestFactory::buildStandingOrderStopRequestForSerial(o.serial_);
         },
         [](O&, const EXExchangeTaskAvecSuccess&, DTChangeCompletedEventArgs&) {}},
    }};
    return verbs;
}

void OMStandingOrder::setSource(const OMDepositPtr& deposit) {
    // A null deposit leaves the current source in place, so a failed lookup never clears a link.
    if (deposit) source_ = deposit;
}

void OMStandingOrder::setTarget(const OMDepositPtr& deposit) {
    if (deposit) target_ = deposit;
}

std::shared_ptr<OMStandingOrder> OMStandingOrder::initWithDataObject(const DOAutoTransfer& object) {
    auto order = std::make_shared<OMStandingOrder>();
    const std::string number = object.getSourceDepositNumber().value_or("");
    auto deposits = OMDepositRepository::Current();
    // Looked up even for an empty number; with no match and an empty number, the order stays
    // without a source.
    order->source_ = deposits->getBySign(number);
    // An order without a source number gets no source: a deposit without a
    // number would be offered as one of the customer's own.
    if (!order->source_ && !number.empty()) {
        order->source_ = deposits->add(OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipOwn));
    }
    // Serial is set only here; updateWithDataObject leaves it alone, and the repository merges by
    // it.
    order->serial_ = object.getSerial().value_or("");
    // Both days are cut to whole seconds before the setters mark them date-only; a missing date
    // becomes the no-value date.
    order->setCreatedAt(OMStandingFields::dayOfAnswer(object.getRegisterDate()));
    order->setStartedAt(OMStandingFields::dayOfAnswer(object.getStartDate()));
    order->updateWithDataObject(object);
    return order;
}

void OMStandingOrder::updateWithDataObject(const DOAutoTransfer& object) {
    status_ = object.getStatus().value_or("");
    description_ = object.getNote().value_or("");
    active_ = object.getDisable().value_or(false);
    // Each count is converted to unsigned 32 bits, the form the count columns store.
    successCount_ = static_cast<uint32_t>(object.getSuccessTransactionCount());
    failureCount_ = static_cast<uint32_t>(object.getFailedCount());
    suspendCount_ = static_cast<uint32_t>(object.getSuspendedCount());
    imatureCount_ = static_cast<uint32_t>(object.getUnProcessedCount());
}

std::vector<std::shared_ptr<OMStandingEvent>> OMStandingOrder::StandingEvents() const {
    std::vector<std::shared_ptr<OMStandingEvent>> out;
    // Matched by Id, so only executions whose linked order has this order's Id are listed. The
    // cost grows with every stored execution.
    for (const auto& e : OMStandingEventRepository::Current()->items()) {
        if (e->StandingOrder() && e->StandingOrder()->Id() == Id()) out.push_back(e);
    }
    return out;
}

void OMStandingOrder::afterDetail(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs&) {
    const auto executions = OMAnswer::dataObject<DOAutoTransferDetails>(answer).getDetails().toVector();
    // The target is taken only when the order has none yet and the answer holds at least one
    // execution. An empty answer still reaches storeDetail, which then stores nothing.
    if (!executions.empty() && !target_) {
        auto first = executions.front();
        if (!first) OMAnswer::lacks("execution");
        // Set once: later answers leave the target alone.
        const std::string number = first->getDestinationDepositNumber().value_or("");
        auto deposits = OMDepositRepository::Current();
        OMDepositPtr target = deposits->getBySign(number);
        // A destination number that is not stored yet becomes a new deposit marked as a target
        // account, not one of the customer's own.
        if (!target) target = deposits->add(OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipTarget));
        setTarget(target);
        // The new target is saved at once, before the executions are stored.
        saveChangesAvecNotifyEntityObservers(false, false);
    }
    // selfEntity gives the shared pointer that the executions will hold as their order.
    storeDetail(std::static_pointer_cast<OMStandingOrder>(selfEntity()), executions);
}
