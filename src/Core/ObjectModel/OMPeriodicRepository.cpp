#include "src/Core/ObjectModel/OMPeriodicRepository.h"

#include "src/Core/ObjectModel/OMDeposit.h"

std::vector<OMPeriodicPtr> OMPeriodicRepository::periodicsOfDeposit(int32_t depositId) const {
    std::vector<OMPeriodicPtr> out;
    for (const auto& e : items_) {
        auto periodic = std::static_pointer_cast<OMPeriodic>(e);
        if (periodic->Deposit() && periodic->Deposit()->Id() == depositId) out.push_back(periodic);
    }
    return out;
}

void OMPeriodicRepository::clearByDeposit(const OMDeposit& deposit) {
    // Collected first, so the list is not changed while it is walked.
    std::vector<int32_t> ids;
    for (const auto& periodic : periodicsOfDeposit(deposit.Id())) ids.push_back(periodic->Id());
    for (int32_t id : ids) {
        if (auto periodic = getById(id)) removeAndSaveChangesAndNotifyChanges(periodic, true, false);
    }
}
