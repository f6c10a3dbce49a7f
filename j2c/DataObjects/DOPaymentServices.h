/*
 * Declares the catalogue root, a DOGeneral whose one member holds the top-level DOPaymentService
 * groups; the getter wraps it in a DOList view and the setter rebuilds it with listOf.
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
#include "j2c/DataObjects/DOPaymentService.h"

// The payment catalogue: its top-level service groups.
class DOPaymentServices : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOPaymentService> getPaymentServices() const { return DOList<DOPaymentService>(paymentServices_); }

    void setPaymentServices(const std::vector<std::shared_ptr<DOPaymentService>>& v) { paymentServices_ = listOf(v); }

private:
    kv::Value paymentServices_;
};
