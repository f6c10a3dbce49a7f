/*
 * Declares the answer to a confirmed payment, a DOGeneral holding a list of DOPaymentParameter
 * lines and four text fields, each stored as a kv::Value that the field table in the source binds
 * to its wire name through a member pointer.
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
#include "j2c/DataObjects/DOPaymentParameter.h"

// The answer to a confirmed payment: the receipt lines and reference number.
class DOPaymentParameters : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Wraps the stored list value in a typed DOList view of DOPaymentParameter elements on each
    // call.
    DOList<DOPaymentParameter> getPaymentParameters() const { return DOList<DOPaymentParameter>(paymentParameters_); }
    std::optional<std::string> getReferenceNum() const { return textOf(referenceNum_); }
    std::optional<std::string> getPaymentTitle() const { return textOf(paymentTitle_); }
    std::optional<std::string> getPaymentForeignTitle() const { return textOf(paymentForeignTitle_); }
    std::optional<std::string> getAmount() const { return textOf(amount_); }

    // Builds the stored list value from the given shared pointers through listOf, replacing any
    // earlier list.
    void setPaymentParameters(const std::vector<std::shared_ptr<DOPaymentParameter>>& v) {
        paymentParameters_ = listOf(v);
    }
    void setReferenceNum(kv::Value v) { referenceNum_ = std::move(v); }
    void setPaymentTitle(kv::Value v) { paymentTitle_ = std::move(v); }
    void setPaymentForeignTitle(kv::Value v) { paymentForeignTitle_ = std::move(v); }
    void setAmount(kv::Value v) { amount_ = std::move(v); }

private:
    kv::Value paymentParameters_;
    kv::Value referenceNum_;
    kv::Value paymentTitle_;
    kv::Value paymentForeignTitle_;
    kv::Value amount_;
};
