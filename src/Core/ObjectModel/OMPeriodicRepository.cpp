/*
 * Finds and deletes the stored periodic report requests of one deposit by scanning the whole list.
 */
#include "src/Core/ObjectModel/OMPeriodicRepository.h"

std::vector<OMPeriodicPtr> OMPeriodicRepository::periodicsOfDeposit(int32_t depositId) const {
    std::vector<OMPeriodicPtr> out;
    for (const auto& e : items_) {
        auto periodic = std::static_pointer_cast<OMPeriodic>(e);
        // Requests without a deposit are skipped before the Id test, so a depositId of 0 does not
        // match them even though their DepositId is 0.
        if (periodic->Deposit() && periodic->DepositId() == depositId) out.push_back(periodic);
    }
    return out;
}

void OMPeriodicRepository::clearByDeposit(int32_t depositId) {
    // Collected first, so the list is not changed while it is walked.
    std::vector<int32_t> ids;
    for (const auto& periodic : periodicsOfDeposit(depositId)) ids.push_back(periodic->Id());
    for (int32_t id : ids) {
        if (auto periodic = getById(id)) removeAndSaveChangesAndNotifyChanges(periodic, true, false);
    }
}
