/*
 * Holds four kv::Value fields, each read back as an optional.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One output parameter of a payment; read only to pass over it.
class DOOutputParameters : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getId() const { return textOf(id_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    // Key isProtected is read through getProtected and written through setIsProtected.
    std::optional<bool> getProtected() const { return boolOf(isProtected_); }

    // Text setters move a caller-built kv::Value in unchanged.
    void setId(kv::Value v) { id_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    // Boxes the optional flag with boxBool, matching the Boxed Bool entry.
    void setIsProtected(std::optional<bool> v) { isProtected_ = boxBool(v); }

private:
    kv::Value id_;
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value isProtected_;
};
