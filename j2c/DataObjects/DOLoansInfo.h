/*
 * Holds the loan-plan list as a single kv::Value.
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
#include "j2c/DataObjects/DOLoanInfo.h"

// The answer to the loan-plan request.
class DOLoansInfo : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Wraps the stored list in a DOList<DOLoanInfo> on each call. The setter replaces the list
    // whole via listOf.
    DOList<DOLoanInfo> getLoans() const { return DOList<DOLoanInfo>(loans_); }

    void setLoans(const std::vector<std::shared_ptr<DOLoanInfo>>& v) { loans_ = listOf(v); }

private:
    kv::Value loans_;
};
