/*
 * Finds stored cheques by number, type and deposit, and merges a deposit's cheque status answer
 * into the stored list. Each lookup scans items_ in list order and casts each entry to OMCheque.
 * mergeAnswer first gathers the deposit's incoming and outgoing cheques into a map keyed by number
 * and type. It then walks the answer, updating each matched cheque in place or storing a new one,
 * and records every element's cheque in the event.
 */
#include "src/Core/ObjectModel/OMChequeRepository.h"

#include <map>
#include <tuple>

#include "j2c/DataObjects/DOCheque.h"
#include "platform/foundation/Exception.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMLinks.h"

OMChequePtr OMChequeRepository::getBySign(const std::string&) const { throw kv::Exception("NotSupported", ""); }

OMChequePtr OMChequeRepository::getBySignOfTypeAndDeposit(const std::string& number, int32_t type,
                                                          const OMAccount& deposit) const {
    for (const auto& e : items_) {
        // The cast does not check the type, so this relies on every stored item being an OMCheque.
        auto cheque = std::static_pointer_cast<OMCheque>(e);
        if (cheque->Number() == number && cheque->Type() == type && cheque->Deposit() &&
            cheque->DepositId() == deposit.Id()) {
            return cheque;
        }
    }
    return nullptr;
}

std::vector<OMChequePtr> OMChequeRepository::chequesOfDeposit(int32_t type, int32_t depositId) const {
    std::vector<OMChequePtr> out;
    for (const auto& e : items_) {
        auto cheque = std::static_pointer_cast<OMCheque>(e);
        // Deposit() is tested before DepositId(), so a cheque with no deposit is skipped rather
        // than compared by Id.
        if (cheque->Type() == type && cheque->Deposit() && cheque->DepositId() == depositId) {
            out.push_back(cheque);
        }
    }
    return out;
}

void OMChequeRepository::mergeAnswer(const std::vector<std::shared_ptr<DOCheque>>& elements,
                                     const std::shared_ptr<OMDeposit>& deposit, DTChangeCompletedEventArgs& event) {
    // The deposit's stored cheques by (number, type): the first in list order
    // wins, as a lookup would find it.
    std::map<std::tuple<std::string, int32_t>, OMChequePtr> known;
    // Type is part of the key, so an incoming and an outgoing cheque that share the number "123"
    // are two separate entries.
    for (int32_t type : {ChequeTypeIncoming, ChequeTypeOutgoing}) {
        for (const auto& cheque : chequesOfDeposit(type, OMLinks::idOf(deposit))) {
            // try_emplace leaves an existing key alone, so a later cheque with the same number and
            // type never replaces the first.
            known.try_emplace({cheque->Number(), type}, cheque);
        }
    }
    for (const auto& element : elements) {
        // The element's own type, not the verb's: a type text that disagrees
        // with the verb still finds the row it made before.
        const auto key = std::make_tuple(OMCheque::numberOfAnswer(*element), OMCheque::typeOfAnswer(*element));
        if (auto it = known.find(key); it != known.end()) {
            auto& cheque = *it->second;
            // An element with no status clears the stored status to "".
            cheque.setStatus(element->getStatus().value_or(""));
            cheque.setChangedAt(OMCheque::changedAtOfAnswer(*element));
            cheque.saveChangesAvecNotifyEntityObservers(false, false);
            event.addChangedItem(it->second);
            continue;
        }
        auto cheque = OMCheque::initWithDataObjectAndDeposit(*element, deposit);
        // The new cheque joins the map only when add succeeds. Example: two answer elements for
        // incoming "123" that is not yet stored. The first is added, and the second then updates
        // that same cheque instead of creating another.
        if (add(cheque)) known.emplace(key, cheque);
        event.addChangedItem(cheque);
    }
}
