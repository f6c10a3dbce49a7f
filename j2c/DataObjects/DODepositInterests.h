/*
 * Declares the interest-plan answer with one list member; the getter wraps it in a DOList of
 * DODepositInterest, and DODepositWithGroupInterests offers a getter with the same name over its
 * own list.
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
#include "j2c/DataObjects/DODepositInterest.h"

// The answer to the interest-plan request.
class DODepositInterests : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DODepositInterest> getDepositInterests() const { return DOList<DODepositInterest>(depositInterests_); }

    void setDepositInterests(const std::vector<std::shared_ptr<DODepositInterest>>& v) {
        depositInterests_ = listOf(v);
    }

private:
    kv::Value depositInterests_;
};
