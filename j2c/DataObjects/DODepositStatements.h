/*
 * Declares the deposit statement answer, with deposit number, permission and statement list as
 * kv::Value members; the list is wrapped in a DOList on read and rebuilt with listOf on write.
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
#include "j2c/DataObjects/DODepositStatement.h"

// The answer to a deposit's statement requests.
class DODepositStatements : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getDepositNumber() const { return textOf(depositNumber_); }
    std::optional<bool> getPermission() const { return boolOf(permission_); }
    DOList<DODepositStatement> getStatements() const { return DOList<DODepositStatement>(statements_); }

    void setDepositNumber(kv::Value v) { depositNumber_ = std::move(v); }
    // Written with boxBool; the descriptor holds this member as DOHeld::SharedBox, whereas
    // DODepositBalance's permission is Boxed.
    void setPermission(std::optional<bool> v) { permission_ = boxBool(v); }
    void setStatements(const std::vector<std::shared_ptr<DODepositStatement>>& v) { statements_ = listOf(v); }

private:
    kv::Value depositNumber_;
    kv::Value permission_;
    kv::Value statements_;
};
