/*
 * Declares the cheque list answer holding one kv::Value list; getCheques wraps it in a DOList of
 * DOCheque and setCheques builds it from shared pointers with listOf.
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
#include "j2c/DataObjects/DOCheque.h"

// The answer to the cheque status list request.
class DOCheques : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOCheque> getCheques() const { return DOList<DOCheque>(cheques_); }

    void setCheques(const std::vector<std::shared_ptr<DOCheque>>& v) { cheques_ = listOf(v); }

private:
    kv::Value cheques_;
};
