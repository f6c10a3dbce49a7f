/*
 * Holds a user id and a list of DOBaseLoan items, both stored as kv::Value fields.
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
#include "j2c/DataObjects/DOBaseLoan.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to the loan list request.
class DOLoans : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int64_t> getUserId() const { return boxedInteger<int64_t>(userId_); }
    // Elements are typed as DOBaseLoan, not DOLoan, matching the element class named in the table.
    DOList<DOBaseLoan> getLoans() const { return DOList<DOBaseLoan>(loans_); }

    void setUserId(std::optional<int64_t> v) { userId_ = boxInteger(v, 64); }
    // Replaces the whole list from shared pointers via listOf.
    void setLoans(const std::vector<std::shared_ptr<DOBaseLoan>>& v) { loans_ = listOf(v); }

private:
    kv::Value userId_;
    kv::Value loans_;
};
