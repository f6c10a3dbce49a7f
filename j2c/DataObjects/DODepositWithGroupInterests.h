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
#include "j2c/DataObjects/DODepositWithGroupInterest.h"

// Interest plans with their deposit groups. Its getter has the name of
// DODepositInterests' getter, so a reader of getDepositInterests takes either.
class DODepositWithGroupInterests : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DODepositWithGroupInterest> getDepositInterests() const {
        return DOList<DODepositWithGroupInterest>(depositInterestDtos_);
    }

    void setDepositInterestDtos(const std::vector<std::shared_ptr<DODepositWithGroupInterest>>& v) {
        depositInterestDtos_ = listOf(v);
    }

private:
    kv::Value depositInterestDtos_;
};
