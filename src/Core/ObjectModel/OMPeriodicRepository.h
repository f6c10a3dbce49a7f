#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/Core/ObjectModel/OMRepository.h"

// Every periodic report request of table "periodics". No server work of its
// own: the deposits' "periodic-select" and "periodic-delete" and the add form
// store and remove requests here.
class OMPeriodicRepository : public OMRepositoryOf<OMPeriodicRepository, OMPeriodic> {
public:
    // Requests have no sign.
    OMPeriodicPtr getBySign(const std::string&) const { return nullptr; }

    // Deletes every stored request of the deposit, without notices; a request
    // whose delete fails stays.
    void clearByDeposit(int32_t depositId);

    // The stored requests of the deposit, in list order.
    std::vector<OMPeriodicPtr> periodicsOfDeposit(int32_t depositId) const;
};

using OMPeriodicRepositoryPtr = std::shared_ptr<OMPeriodicRepository>;
