#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/GestureRecognizer.h"
#include "src/View/VWListView.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

// The menu and the question of a deletable list, whatever it lists.
namespace WEDeletableList {

// The row a finished long press on the page's table is on; none for any other press.
std::optional<int> pressedRow(const VWListView& page, kv::ui::GestureRecognizer& press);
// The sheet offering "delete" for the pressed row.
void offerDelete(const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate, const kv::ui::ViewPtr& view);
// Asks before deleting; `remove` runs on Yes.
void askDelete(std::function<void()> remove);

}  // namespace WEDeletableList

// A list page whose rows can be deleted from the local table: a long press
// on a row offers "delete", which asks again before the row goes. The page
// keeps the pressed row's entity until an entry is picked; the pages say
// how to delete and list their entities.
template <class Entity>
class WEDeletableListPageOf : public WEListPageOf<Entity>, public kv::ui::ActionSheetDelegate {
public:
    using typename WEListPageOf<Entity>::Entities;
    using typename WEListPageOf<Entity>::EntityPtr;

    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override {
        const auto row = WEDeletableList::pressedRow(*this, press);
        auto entity = row ? this->entityAt(*row) : nullptr;
        if (!entity) return;
        menuEntity_ = entity;
        WEDeletableList::offerDelete(kv::sharedSelf(this), this->self());
    }
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet&, int buttonIndex) override {
        auto entity = std::exchange(menuEntity_, nullptr);
        if (buttonIndex != 0 || !entity) return;
        auto weak = kv::weakSelf(this);
        WEDeletableList::askDelete([weak, entity] {
            auto page = weak.lock();
            if (!page) return;
            page->removeEntity(entity);
            page->setEntities(page->storedEntities());
            if (page->MyTable()) page->MyTable()->reloadData();
        });
    }

protected:
    virtual void removeEntity(const EntityPtr& entity) = 0;
    // The rows after a deletion.
    virtual Entities storedEntities() const = 0;

private:
    EntityPtr menuEntity_;
};
