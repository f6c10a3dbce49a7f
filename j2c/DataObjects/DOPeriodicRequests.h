/*
 * Declares the answer holding the periodic report orders; its single member is the list value,
 * exposed through a DOList view and replaced whole by the setter via listOf.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOList.h"
#include "j2c/DataObjects/DOBoxes.h"
#include "j2c/DataObjects/DOPeriodicRequest.h"

// The answer to a deposit's periodic report list request.
class DOPeriodicRequests : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOPeriodicRequest> getPeriodicRequestsDto() const { return DOList<DOPeriodicRequest>(periodicRequests_); }

    void setPeriodicRequestsDto(const std::vector<std::shared_ptr<DOPeriodicRequest>>& v) {
        periodicRequests_ = listOf(v);
    }

private:
    kv::Value periodicRequests_;
};
