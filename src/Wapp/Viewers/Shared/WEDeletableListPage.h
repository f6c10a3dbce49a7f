#pragma once

#include "platform/ui/ActionSheet.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/View/VWListView.h"

// A list page whose rows can be deleted from the local table: a long press
// on a row offers "delete", which asks again before the row goes. The
// pages say how to find, delete and list their entities.
class WEDeletableListPage : public VWListView, public kv::ui::ActionSheetDelegate {
public:
    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override;
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) override;

protected:
    virtual OMEntityPtr entityById(int32_t id) const = 0;
    virtual void removeEntity(const OMEntityPtr& entity) = 0;
    // The rows after a deletion.
    virtual kv::Array storedRows() const = 0;
};
