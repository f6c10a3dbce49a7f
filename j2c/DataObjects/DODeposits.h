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
#include "j2c/DataObjects/DODeposit.h"

// The customer's deposits: the answer to the deposit list and to a deposit's
// information request.
class DODeposits : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DODeposit> getDeposits() const { return DOList<DODeposit>(deposits_); }

    void setDeposits(const std::vector<std::shared_ptr<DODeposit>>& v) { deposits_ = listOf(v); }

private:
    kv::Value deposits_;
};
