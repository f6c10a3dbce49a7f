/*
 * Declares a DOGeneral with one text member, referenceId, stored as a raw kv::Value and read back
 * as optional text through textOf.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// A reference id; decodes, though no request names it.
class DOReference : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getReferenceId() const { return textOf(referenceId_); }

    void setReferenceId(kv::Value v) { referenceId_ = std::move(v); }

private:
    kv::Value referenceId_;
};
