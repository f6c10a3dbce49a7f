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
#include "j2c/DataObjects/DOPaymentParameters.h"

// Several payment receipts; decodes, though no request asks for it. Each
// element frame holds a whole DOPaymentParameters body, its answer fields first.
class DOPaymentsParameters : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOPaymentParameters> getPaymentParametersDtos() const {
        return DOList<DOPaymentParameters>(paymentParametersDtos_);
    }

    void setPaymentParametersDtos(const std::vector<std::shared_ptr<DOPaymentParameters>>& v) {
        paymentParametersDtos_ = listOf(v);
    }

private:
    kv::Value paymentParametersDtos_;
};
