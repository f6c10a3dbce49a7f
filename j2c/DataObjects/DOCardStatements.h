/*
 * Holds a card's pan and its statement lines as kv::Value members; getCardStatements wraps the
 * stored list in a DOList of DOCardStatement, and setCardStatements builds that list from shared
 * pointers through listOf.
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
#include "j2c/DataObjects/DOCardStatement.h"

// The answer to a card's statement requests.
class DOCardStatements : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getPan() const { return textOf(pan_); }
    DOList<DOCardStatement> getCardStatements() const { return DOList<DOCardStatement>(cardStatements_); }

    // Stores the given kv::Value as is; only the getter turns it into an optional string through
    // textOf.
    void setPan(kv::Value v) { pan_ = std::move(v); }
    void setCardStatements(const std::vector<std::shared_ptr<DOCardStatement>>& v) { cardStatements_ = listOf(v); }

private:
    kv::Value pan_;
    kv::Value cardStatements_;
};
