#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTRepository.h"
#include "src/View/VWBaseViewController.h"
#include "src/View/VWPageOf.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Home/WASquareRows.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WASquareViewController;

// What home's card and loan lists share: the stored rows of one repository
// from the start, refresh (this page the only listener, its loading,
// success and failure states), add by number, help, and the row a long
// press is on.
class WASquareListPage : public VWListViewOf<WASquareViewController>,
                         public DTChangeEventHandler,
                         public kv::ui::ActionSheetDelegate {
public:
    void onViewWillAppear(bool animated) override;
    // Refresh, add and help; refresh enabled only while the list is not being fetched.
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    void refresh();
    // Rebuilds the rows from the repository.
    virtual void repopulate() = 0;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

protected:
    virtual const char* viewNameKey() const = 0;
    virtual const char* helpPageName() const = 0;
    // The stored list, and the same object as the server work that refreshes it.
    virtual std::shared_ptr<DTRepository> repository() const = 0;
    virtual std::shared_ptr<DTChangable> work() const = 0;
    // The add-by-number form of this list.
    virtual std::shared_ptr<VWBaseViewController> addForm() const = 0;
    virtual bool offersRefresh() const { return true; }
    // The success state with the stored rows, after a refresh.
    virtual void showStored() = 0;

    // A row's cell, reused or new, tagged with the item's id and titled with
    // its name (or number); the icon tap toggles the two as they are then.
    std::shared_ptr<VWViewCell> titledCell(kv::ui::TableView& table, const char* icon, int32_t id,
                                           const std::string& name, const std::string& number,
                                           std::function<std::pair<std::string, std::string>()> nameAndNumber);

    // Rename: the new name is stored without change notices, nothing is sent.
    template <class Item>
    void askRename(const std::shared_ptr<Item>& item) {
        auto weak = weakSelf(this);
        WASquareRows::askName(item->Name(), [weak, item](const std::string& name) {
            item->setName(name);
            item->saveChangesAvecNotifyEntityObservers(false, false);
            if (auto page = weak.lock()) page->populate();
        });
    }
    // Delete after its question; the rows are rebuilt.
    void askDelete(std::function<void()> remove);
    // The row a finished long press is on; none for any other press.
    std::optional<int> pressedRow(kv::ui::GestureRecognizer& press) const;
    // Highlights the row a menu acts on, in place of the one highlighted before.
    void highlightRow(int row);

private:
    void enableRefresh(bool enabled);
};

// A home list of one kind of entity: a row hands its entity on as that kind,
// and the long press offers the menu of the pressed row's entity, which the
// page keeps until an entry is picked.
template <class Entity>
class WASquareListPageOf : public WEListPageOf<Entity, WASquareListPage> {
public:
    using typename WEListPageOf<Entity, WASquareListPage>::Entities;

    void repopulate() override { this->populateWithEntities(storedEntities()); }

    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override {
        const auto row = this->pressedRow(press);
        auto entity = row ? this->entityAt(*row) : nullptr;
        if (!entity) return;
        this->highlightRow(*row);
        menuEntity_ = entity;
        WASquareRows::sheet(kv::sharedSelf(this), menuOf(*entity))->showInView(this->self());
    }
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) override {
        auto entity = std::exchange(menuEntity_, nullptr);
        if (!entity || buttonIndex == sheet.destructiveButtonIndex()) return;
        menuPicked(entity, buttonIndex);
    }

protected:
    // The repository's list of them.
    virtual Entities storedEntities() const = 0;
    void showStored() override { this->setStateOnSuccessWithEntities(storedEntities()); }

    // The entity's row cell (see titledCell).
    std::shared_ptr<VWViewCell> entityCell(kv::ui::TableView& table, const char* icon,
                                           const std::shared_ptr<Entity>& entity) {
        std::weak_ptr<Entity> shown = entity;
        return this->titledCell(table, icon, entity->Id(), entity->Name(), entity->Number(), [shown] {
            auto now = shown.lock();
            return now ? std::pair{now->Name(), now->Number()} : std::pair<std::string, std::string>{};
        });
    }

    // The long-press menu's entries for the entity, Cancel left out.
    virtual std::vector<const char*> menuOf(const Entity& entity) const = 0;
    // An entry of the menu (by its index, never Cancel) was picked for the entity.
    virtual void menuPicked(const std::shared_ptr<Entity>& entity, int index) = 0;

private:
    std::shared_ptr<Entity> menuEntity_;
};
