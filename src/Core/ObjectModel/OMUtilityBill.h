#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMEntity.h"

// A biller of the customer (table "utilitybills"): a billing id for which a
// bill payment was answered, with the bill type the server gave it the
// first time.
class OMUtilityBill : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A new, unstored biller of the billing id.
    static std::shared_ptr<OMUtilityBill> initWithCode(const std::string& billingId);

    // The bill type as the server names it.
    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    // The billing id.
    const std::string& Code() const { return code_; }
    void setCode(const std::string& code);

    std::string toString() const override { return name_; }

private:
    std::string name_;
    std::string code_;
};

using OMUtilityBillPtr = std::shared_ptr<OMUtilityBill>;
