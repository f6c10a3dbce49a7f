/*
 * Pairs a list of DOBillReport elements, read through a DOList view, with a total held as a plain
 * 64-bit integer.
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
#include "j2c/DataObjects/DOBillReport.h"
#include "j2c/DataObjects/DOBoxes.h"

// Reports of paid bills; decodes, though no request asks for it.
class DOBillReports : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOBillReport> getBillReports() const { return DOList<DOBillReport>(billReports_); }
    // The total has no none state: it is asInteger() cast to int64_t, unlike the optional 32-bit
    // totals of DOAutoTransfers and DOAutoTransferDetails.
    int64_t getTotalRecord() const { return static_cast<int64_t>(totalRecord_.asInteger()); }

    void setBillReports(const std::vector<std::shared_ptr<DOBillReport>>& v) { billReports_ = listOf(v); }
    void setTotalRecord(int64_t v) { totalRecord_ = kv::Value::integer(v, 64); }

private:
    kv::Value billReports_;
    kv::Value totalRecord_;
};
