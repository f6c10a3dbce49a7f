/*
 * Holds only the list of branches. getBranches wraps branches_ in a DOList<DOBranch> view, and
 * setBranches replaces it with listOf, which stores an empty list rather than none.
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
#include "j2c/DataObjects/DOBranch.h"

// The answer to the branch list and the branch search.
class DOBranches : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOBranch> getBranches() const { return DOList<DOBranch>(branches_); }

    void setBranches(const std::vector<std::shared_ptr<DOBranch>>& v) { branches_ = listOf(v); }

private:
    kv::Value branches_;
};
