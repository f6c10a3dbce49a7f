/*
 * Declares the deposit balance answer holding one list member; getDepositBalances wraps it in a
 * DOList of DODepositBalance, and the setter rebuilds it with listOf.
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
#include "j2c/DataObjects/DODepositBalance.h"

// The answer to a deposit's balance request; the deposit reads the first element.
class DODepositBalances : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Returns the whole list; nothing here limits it to one element or checks that it is
    // non-empty.
    DOList<DODepositBalance> getDepositBalances() const { return DOList<DODepositBalance>(depositBalances_); }

    void setDepositBalances(const std::vector<std::shared_ptr<DODepositBalance>>& v) { depositBalances_ = listOf(v); }

private:
    kv::Value depositBalances_;
};
