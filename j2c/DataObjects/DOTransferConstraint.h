/*
 * Declares the limits of one transfer kind as eight kv::Value members in the Plain form: the
 * getters return bare numbers through asReal and asInteger, and the setters wrap numbers as 64-bit
 * reals or a 64-bit integer.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// The limits of one transfer kind.
class DOTransferConstraint : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    double getMinTransferAmount() const { return minTransferAmount_.asReal(); }
    double getMaxTransferAmount() const { return maxTransferAmount_.asReal(); }
    double getRemainingToday() const { return remainingToday_.asReal(); }
    double getRemainingThisMonth() const { return remainingThisMonth_.asReal(); }
    // These three getters lack the get prefix of the others but read their members the same way.
    double forBackwardCompatibility1() const { return forBackwardCompatibility1_.asReal(); }
    double forBackwardCompatibility2() const { return forBackwardCompatibility2_.asReal(); }
    double forBackwardCompatibility3() const { return forBackwardCompatibility3_.asReal(); }
    // The cast fixes the result to int64_t, the width the setter writes with kv::Value::integer(v,
    // 64).
    int64_t getServiceId() const { return static_cast<int64_t>(serviceId_.asInteger()); }

    // Each setter replaces the member with a fresh 64-bit real, the width the field table names as
    // Float64.
    void setMinTransferAmount(double v) { minTransferAmount_ = kv::Value::real(v, 64); }
    void setMaxTransferAmount(double v) { maxTransferAmount_ = kv::Value::real(v, 64); }
    void setRemainingToday(double v) { remainingToday_ = kv::Value::real(v, 64); }
    void setRemainingThisMonth(double v) { remainingThisMonth_ = kv::Value::real(v, 64); }
    void setForBackwardCompatibility1(double v) { forBackwardCompatibility1_ = kv::Value::real(v, 64); }
    void setForBackwardCompatibility2(double v) { forBackwardCompatibility2_ = kv::Value::real(v, 64); }
    void setForBackwardCompatibility3(double v) { forBackwardCompatibility3_ = kv::Value::real(v, 64); }
    void setServiceId(int64_t v) { serviceId_ = kv::Value::integer(v, 64); }

private:
    kv::Value minTransferAmount_;
    kv::Value maxTransferAmount_;
    kv::Value remainingToday_;
    kv::Value remainingThisMonth_;
    kv::Value forBackwardCompatibility1_;
    kv::Value forBackwardCompatibility2_;
    kv::Value forBackwardCompatibility3_;
    kv::Value serviceId_;
};
