#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMRepository.h"

class DOCheque;
class OMAccount;

// The cheques of every deposit (table "cheques"). No server work of its own:
// the deposits' cheque verbs merge their answers here, keyed by number, type
// and deposit.
class OMChequeRepository : public OMRepositoryOf<OMChequeRepository, OMCheque> {
public:
    // Not supported: raises "NotSupported" (cheques are found by number, type
    // and deposit together).
    OMChequePtr getBySign(const std::string& text) const;
    // The first cheque with exactly this number, this type and this deposit's
    // Id; none when there is none (a cheque without a deposit never matches).
    OMChequePtr getBySignOfTypeAndDeposit(const std::string& number, int32_t type, const OMAccount& deposit) const;

    // The stored cheques of that type of the deposit, in list order.
    std::vector<OMChequePtr> chequesOfDeposit(int32_t type, int32_t depositId) const;

    // Merges one cheque status answer for the deposit. Each element is keyed
    // by its number text, its own type and the deposit: a known cheque takes
    // the element's status and status date and is saved without notice; an
    // unknown one is stored with add (the repository's handlers hear of it).
    // Both are listed in the event in answer order, a new cheque also when
    // storing it failed. Cheques the answer leaves out stay stored.
    void mergeAnswer(const std::vector<std::shared_ptr<DOCheque>>& elements, const std::shared_ptr<OMDeposit>& deposit,
                     DTChangeCompletedEventArgs& event);
};

using OMChequeRepositoryPtr = std::shared_ptr<OMChequeRepository>;
