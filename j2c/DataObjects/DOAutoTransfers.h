/*
 * Holds the total record count and the standing orders. Reads go through boxedInteger and a DOList
 * view, and writes go through boxInteger at width 32 and through listOf.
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
#include "j2c/DataObjects/DOAutoTransfer.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to the standing-order list requests.
class DOAutoTransfers : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int32_t> getTotalRecord() const { return boxedInteger<int32_t>(totalRecord_); }
    // Despite its name, this returns the autoTransfers_ list of DOAutoTransfer elements, the same
    // member that setAutoTransfers fills.
    DOList<DOAutoTransfer> getAutoTransferDetails() const { return DOList<DOAutoTransfer>(autoTransfers_); }

    void setTotalRecord(std::optional<int32_t> v) { totalRecord_ = boxInteger(v, 32); }
    void setAutoTransfers(const std::vector<std::shared_ptr<DOAutoTransfer>>& v) { autoTransfers_ = listOf(v); }

private:
    kv::Value totalRecord_;
    kv::Value autoTransfers_;
};
