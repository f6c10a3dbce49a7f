#pragma once

#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A titled group of entries of a grouped list; a plain data holder.
class VWEntryGroup : public kv::Object {
public:
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const kv::Array& Items() const { return items_; }
    void setItems(const kv::Array& items) { items_ = items; }

private:
    std::string title_;
    kv::Array items_;
};
