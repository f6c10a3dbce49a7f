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

// A provider for the pages of one kind of entity: the shown entity arrives
// as that kind. Rows of an entity of another kind read empty.
template <class Entity>
class VWInfoViewValueProviderOf : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) final {
        auto typed = std::dynamic_pointer_cast<Entity>(corn);
        return typed ? valueOf(typed, item) : std::string();
    }
    void prepareCellView(kv::ui::TableViewCell& cell, const VWInfoViewItem& item, const OMEntityPtr& corn) final {
        if (auto typed = std::dynamic_pointer_cast<Entity>(corn)) prepareCell(cell, item, typed);
    }

protected:
    virtual std::string valueOf(const std::shared_ptr<Entity>& corn, const VWInfoViewItem& item) = 0;
    virtual void prepareCell(kv::ui::TableViewCell& cell, const VWInfoViewItem& item,
                             const std::shared_ptr<Entity>& corn) {}
};
