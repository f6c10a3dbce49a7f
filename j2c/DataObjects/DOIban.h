/*
 * Holds one IBAN string as a kv::Value. The getter yields it as optional text, and the setter
 * moves a raw value in.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// The answer to a deposit's IBAN request.
class DOIban : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getIbanNumber() const { return textOf(ibanNumber_); }

    void setIbanNumber(kv::Value v) { ibanNumber_ = std::move(v); }

private:
    kv::Value ibanNumber_;
};
