/*
 * Wraps a total record count and the list of executions. getDetails views the stored list through
 * DOList, and setDetails rebuilds it with listOf from shared pointers.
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
#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to the execution list request of one standing order.
class DOAutoTransferDetails : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // boxedInteger gives none whenever totalRecord_ does not hold an integer; otherwise it narrows
    // the value to int32_t.
    std::optional<int32_t> getTotalRecord() const { return boxedInteger<int32_t>(totalRecord_); }
    DOList<DOAutoTransferDetail> getDetails() const { return DOList<DOAutoTransferDetail>(details_); }

    void setTotalRecord(std::optional<int32_t> v) { totalRecord_ = boxInteger(v, 32); }
    void setDetails(const std::vector<std::shared_ptr<DOAutoTransferDetail>>& v) { details_ = listOf(v); }

private:
    kv::Value totalRecord_;
    kv::Value details_;
};
