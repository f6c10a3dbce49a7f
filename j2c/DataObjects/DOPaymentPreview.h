/*
 * Declares the payment preview answer: a title pair, an optional amount and a list of
 * DOPaymentParameter inputs, each stored as a kv::Value that the descriptor in the source binds to
 * a wire field.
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

// The answer to a payment preview: the amount to pay.
class DOPaymentPreview : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    std::optional<double> getAmount() const { return realOf(amount_); }
    DOList<DOPaymentParameter> getInputParameters() const { return DOList<DOPaymentParameter>(inputParameters_); }

    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    // The amount is boxed as a real through boxReal and read back with realOf, matching its Boxed
    // entry in the field table.
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setInputParameters(const std::vector<std::shared_ptr<DOPaymentParameter>>& v) { inputParameters_ = listOf(v); }

private:
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value amount_;
    kv::Value inputParameters_;
};
