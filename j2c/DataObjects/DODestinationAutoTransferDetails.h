/*
 * Holds a 32-bit record total and a list of DODestinationAutoTransferDetail items, both stored as
 * kv::Value.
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
#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"

// The answer to the incoming-event list requests.
class DODestinationAutoTransferDetails : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int32_t> getTotalRecord() const { return boxedInteger<int32_t>(totalRecord_); }
    // Wraps the stored list value in a DOList<DODestinationAutoTransferDetail> afresh on each
    // call.
    DOList<DODestinationAutoTransferDetail> getAutoTransferDetails() const {
        return DOList<DODestinationAutoTransferDetail>(autoTransferDetails_);
    }

    // The width 32 passed to boxInteger matches the Int32 wire kind in the table.
    void setTotalRecord(std::optional<int32_t> v) { totalRecord_ = boxInteger(v, 32); }
    // Replaces the whole list; listOf converts the shared pointers into the held list value.
    void setAutoTransferDetails(const std::vector<std::shared_ptr<DODestinationAutoTransferDetail>>& v) {
        autoTransferDetails_ = listOf(v);
    }

private:
    kv::Value totalRecord_;
    kv::Value autoTransferDetails_;
};
