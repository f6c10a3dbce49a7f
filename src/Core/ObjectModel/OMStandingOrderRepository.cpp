/*
 * Builds the plain and filtered standing-order list requests and merges their answers by Serial.
 * filteredRequest turns the verb's argument dictionary into optional filters. merge walks the
 * answer's transfers, updating and saving a known order or storing a new one, and lists orders in
 * the completion event as listEvery asks.
 */
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"

#include <optional>

#include "j2c/DataObjects/DOAutoTransfers.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMListVerbs.h"

namespace {

const kv::Value* entry(const kv::Dictionary& args, const char* key) {
    auto it = args.find(key);
    // A key that is present but holds none counts as absent, so that filter stays unset.
    return it == args.end() || it->second.isNone() ? nullptr : &it->second;
}

EXRequestPtr filteredRequest(const kv::Dictionary& args) {
    std::optional<std::string> deposit;
    if (const auto* d = entry(args, "Deposit")) {
        // The builder reads the deposit's number.
        if (auto account = d->objectAs<OMDeposit>()) deposit = account->Number();
    }
    std::optional<kv::Decimal> minAmount, maxAmount;
    if (const auto* v = entry(args, "MinAmount")) minAmount = v->asDecimal();
    if (const auto* v = entry(args, "MaxAmount")) maxAmount = v->asDecimal();
    std::optional<std::string> minDate;
    if (const auto* v = entry(args, "MinDate")) minDate = v->asText();
    return EXRequestFactory::buildStandingOrderListRequestFilteredWithDeposit(deposit, minAmount, maxAmount, minDate);
}

}  // namespace

const OMVerbTable<OMStandingOrderRepository>& OMStandingOrderRepository::Verbs() {
    static const auto verbs = updateAndFilterVerbs<OMStandingOrderRepository>(
        &EXRequestFactory::buildStandingOrderListRequest, &filteredRequest);
    return verbs;
}

void OMStandingOrderRepository::merge(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event,
                                      bool listEvery) {
    for (const auto& element : OMAnswer::dataObject<DOAutoTransfers>(answer).getAutoTransferDetails().toVector()) {
        if (!element) OMAnswer::lacks("autoTransfer");
        const std::string serial = element->getSerial().value_or("");
        // Looked up by the answer's serial, or by an empty serial when the answer has none.
        if (auto known = std::static_pointer_cast<OMStandingOrder>(entityWithKey("Serial", serial))) {
            // Example: for an answer with a known order A and a new order B, listEvery false lists
            // only B, and listEvery true lists both A and B. New orders are always listed.
            if (listEvery) event.addChangedItem(known);
            known->updateWithDataObject(*element);
            known->saveChanges();
            continue;
        }
        event.addChangedItem(addFromAnswer(OMStandingOrder::initWithDataObject(*element)));
    }
}
