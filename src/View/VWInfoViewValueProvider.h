#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMEntity.h"
#include "src/View/VWInfoViewItem.h"

namespace kv::ui {
class TableViewCell;
}

// Computes the values of the rows marked "HasValueProvider" of an
// information view; providers tell the rows apart by their PropertyName.
class VWInfoViewValueProvider {
public:
    virtual ~VWInfoViewValueProvider() = default;
    // The text of the row's value label for the shown entity (may be none).
    virtual std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) = 0;
    // May restyle the filled cell (replace its title, say); nothing by default.
    virtual void prepareCellView(kv::ui::TableViewCell& cell, const VWInfoViewItem& item, const OMEntityPtr& corn) {}
};
