#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TableView.h"
#include "src/View/VWListRows.h"
#include "src/View/VWListView.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

// The entities of a list page's rows, held whole or read as asked for.
template <class Entity>
class WEEntityRows : public VWRowsOf<std::shared_ptr<Entity>> {
public:
    using VWRowsOf<std::shared_ptr<Entity>>::VWRowsOf;

    // The same rows as the page's values.
    VWListRows rows() const {
        if (!this->reader()) return WERowsOf(this->held());
        return VWListRows(
            this->known(), [reader = this->reader()](size_t row) { return kv::Value(kv::ObjectPtr(reader(row))); },
            this->learner());
    }
};

// A list page whose rows are entities of one kind. The page keeps them as
// that kind beside its rows, so a row hands on the entity it shows (to a
// tap, a long press or a menu) without a look-up. Rows reach the page only
// through the typed doors here, so the two lists never part.
template <class Entity, class Base = VWListView>
class WEListPageOf : public Base {
public:
    using EntityPtr = std::shared_ptr<Entity>;
    using Entities = std::vector<EntityPtr>;
    using Rows = WEEntityRows<Entity>;

    // A page of the named class showing these entities, as the kind its
    // caller knows it to be; none when the class is not such a page.
    template <class Page>
    static std::shared_ptr<Page> newInstanceFromClassNameAndEntities(const std::string& className, Rows entities) {
        auto page = VWListView::newInstanceFromClassName<Page>(className);
        if (page) static_cast<WEListPageOf&>(*page).takeEntities(std::move(entities));
        return page;
    }

    // The entity a row shows; none beyond the rows.
    EntityPtr entityAt(int row) const {
        if (row < 0) return nullptr;
        return entities_.at(static_cast<size_t>(row));
    }
    EntityPtr entityAt(const kv::ui::IndexPath& indexPath) const { return entityAt(indexPath.row); }

    // The rows change; the page's state and table are left as they are.
    void setEntities(Rows entities) {
        entities_ = std::move(entities);
        Base::setDataSource(entities_.rows());
    }
    void populateWithEntities(Rows entities) {
        entities_ = std::move(entities);
        Base::populateWithDataSource(entities_.rows());
    }
    // No entities keeps the rows there were (for "Return" after a later
    // failure), as the list's states do.
    void setStateOnSuccessWithEntities(Rows entities) {
        auto rows = entities.rows();
        if (!entities.empty()) entities_ = std::move(entities);
        Base::setStateOnSuccessWithMessage("", std::move(rows));
    }
    // The entities the phone holds, while what the bank holds is not known
    // (a change of unknown outcome): none reads as "refresh to see".
    void setStateOnStoredEntities(Rows entities) {
        auto rows = entities.rows();
        if (!entities.empty()) entities_ = std::move(entities);
        Base::setStateOnStoredRows(std::move(rows));
    }

private:
    void takeEntities(Rows entities) {
        entities_ = std::move(entities);
        Base::takeRows(entities_.rows());
    }
    using Base::populateWithDataSource;
    using Base::setDataSource;
    using Base::setStateOnStoredRows;
    using Base::setStateOnSuccessWithMessage;
    using Base::takeRows;

    Rows entities_;
};
