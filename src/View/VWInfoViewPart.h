#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/View/VWInfoViewItem.h"

// One section of an information view: its rows in file order. A section
// that is not an array has no rows.
class VWInfoViewPart : public kv::Object {
public:
    static std::shared_ptr<VWInfoViewPart> initWithItems(const kv::Value& section);

    const std::vector<VWInfoViewItemPtr>& Items() const { return items_; }

private:
    std::vector<VWInfoViewItemPtr> items_;
};
