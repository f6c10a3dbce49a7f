#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTRepository.h"
#include "src/Core/ObjectModel/OMEntity.h"

// Base of every repository of the object model: the in-memory list of one
// table, loaded on creation, with lookups, adding, removing and the change
// notices. Typed access and the singleton come from OMRepositoryOf.
class OMRepository : public DTRepository {
public:
    // Removed entities (IsRemoved YES) are left out of toArray and the pick
    // lists; classes without that state hide nothing.
    virtual bool isHidden(const OMEntity&) const { return false; }
    std::vector<DTEntityPtr> toArray() const override;

    // The first entity of the list, or none.
    DTEntityPtr leadItem() const { return items_.empty() ? nullptr : items_.front(); }

    // Adding and removing; the typed forms of OMRepositoryOf
    // call these.
    OMEntityPtr addEntity(const OMEntityPtr& entity, bool save, bool notify);
    bool removeEntity(const OMEntityPtr& entity, bool save, bool notify);

    // The rows an answer replaces could not be deleted: raises "RemoveEntity"
    // / "repository delete failure".
    [[noreturn]] static void removeFailure();

    // Whether the table's rows are reference data that ship in the seed
    // database and stay through a clear-out (the currency list). A
    // repository of such a table says so by declaring it true.
    static constexpr bool IsReferenceData = false;

    // What the registry knows of one repository class: its table, whether
    // that is reference data, its singleton (made, or only while it exists,
    // so that an undone transaction can put its list back) and its free.
    struct Registration {
        std::function<std::string()> table;
        bool isReferenceData = false;
        std::function<std::shared_ptr<OMRepository>()> current;
        std::function<std::shared_ptr<OMRepository>()> currentIfAny;
        std::function<void()> freeCurrent;
    };

    // Frees every repository singleton that exists (the session's expiry).
    static void freeCurrentRepositories();
    // The repository of every table whose rows are the customer's (all but
    // reference data), made where it does not exist yet, in the order of the
    // tables' names: what a clear-out empties. Every repository class is
    // known here from start-up.
    static std::vector<std::shared_ptr<OMRepository>> customerRepositories();
    // The tables of those repositories, in the same order, none of them made.
    static std::vector<std::string> customerTables();
    // Whether any of those tables holds a row: whether the phone holds a
    // customer's data. A database that cannot be read is taken to hold some:
    // nobody is let in to it unasked.
    static bool anyCustomerRowStored();
    // The repository of the table, made where it does not exist yet; none
    // when no repository class holds that table.
    static std::shared_ptr<OMRepository> currentOfTable(std::string_view table);

    // The list again as the table holds it, keeping the entities already
    // listed (by Id); an entity whose row is gone loses its Id (-1). Used
    // when a transaction that wrote the table is undone.
    void rereadTable(const std::vector<DTEntityPtr>& known);

protected:
    // Fills the list from the table (creation). Errors are logged; what was
    // read before stays.
    void loadTable(const std::function<OMEntityPtr()>& make);
    // Runs once the table is loaded, for links between the loaded rows.
    virtual void didLoadTable() {}

    // The first entity (removed ones included) whose property `first`, or
    // failing that `second` (when one is named), equals the text
    // (equalsWith). With rejectEmpty an empty text finds nothing.
    DTEntityPtr entityBySign(const std::string& text, std::string_view first, std::string_view second,
                             bool rejectEmpty) const;
    DTEntityPtr entityById(int32_t id) const;
    // The first entity whose property equals the key as exact text.
    OMEntityPtr entityWithKey(std::string_view property, const std::string& key) const;

    // The merge of a server list by key: a known key calls `known` on its
    // entity and is not listed; an unknown one is built, stored without
    // notice and added to the event's ChangedItems. A failed insert raises
    // "AddEntity" / "repository insert failure".
    struct MergeItem {
        std::string Key;
        std::function<OMEntityPtr()> Make;
    };
    void mergeByKey(const std::vector<MergeItem>& items, std::string_view keyProperty,
                    const std::function<void(OMEntity&)>& known, DTChangeCompletedEventArgs& event);
    // What a merge does with a known entity: IsRemoved back to NO, saved
    // without notice (its other fields are not refreshed).
    static void reviveAndSave(OMEntity& entity);
    // Stores a new entity of an answer without notice; raises "AddEntity" on failure.
    OMEntityPtr addFromAnswer(const OMEntityPtr& entity);
    // Stores new entities of an answer without notice, in their order, as
    // addFromAnswer does each, but many rows to a command; raises "AddEntity"
    // at the first that cannot be stored, the ones before it stored and listed.
    template <class E>
    void addAllFromAnswer(const std::vector<std::shared_ptr<E>>& entities) {
        std::vector<DTEntity*> rows;
        rows.reserve(entities.size());
        for (const auto& e : entities) rows.push_back(e.get());
        const size_t stored = insertRows(rows);
        items_.insert(items_.end(), entities.begin(), entities.begin() + static_cast<std::ptrdiff_t>(stored));
        if (stored < entities.size()) insertFailure(*entities[stored]);
    }

    static bool registerRepository(Registration registration);

private:
    // The rows written, from the first (see DTDataContext::executeInsertsOnTable).
    size_t insertRows(const std::vector<DTEntity*>& rows) const;
    // Logs the entity that could not be stored and raises "AddEntity".
    [[noreturn]] static void insertFailure(const OMEntity& entity);

    class ListKeeper;
    // Makes an empty entity of the table's class (set by the load).
    std::function<OMEntityPtr()> make_;
};

// The singleton and the typed operations of repository R holding entities E.
// R derives from this (directly or through OMChangable) and declares
//   friend class OMRepositoryOf<R, E>;   when its constructor is not public.
template <class R, class E, class Base = OMRepository>
class OMRepositoryOf : public Base {
public:
    // Made on first use under the class lock, loading the table.
    static std::shared_ptr<R> Current() {
        (void)registered_;
        std::lock_guard lock(classLock());
        auto& instance = singleton();
        if (!instance) {
            instance = std::shared_ptr<R>(new R());
            instance->loadTable([] { return std::make_shared<E>(); });
        }
        return instance;
    }
    // Whether a singleton exists now (tests).
    static bool hasCurrent() {
        std::lock_guard lock(classLock());
        return singleton() != nullptr;
    }
    // Frees the singleton when there is one.
    static void freeCurrent() {
        std::shared_ptr<R> instance;
        {
            std::lock_guard lock(classLock());
            instance = singleton();
        }
        if (instance) instance->free();
    }

    std::string getTableName() const override { return E::Table().tableName(); }

    // Drops handlers, items and the busy flag, then the singleton.
    void free() override {
        Base::free();
        std::lock_guard lock(classLock());
        if (singleton().get() == this) singleton().reset();
    }

    std::shared_ptr<E> getById(int32_t id) const { return std::static_pointer_cast<E>(this->entityById(id)); }
    std::shared_ptr<E> leadItem() const { return std::static_pointer_cast<E>(Base::leadItem()); }
    // The last entity of the list, or none.
    std::shared_ptr<E> lastItem() const {
        return this->items_.empty() ? nullptr : std::static_pointer_cast<E>(this->items_.back());
    }
    // Every item, removed ones included, in list order.
    std::vector<std::shared_ptr<E>> items() const { return typed(this->items_); }
    // toArray, typed.
    std::vector<std::shared_ptr<E>> toTypedArray() const { return typed(this->toArray()); }

    std::shared_ptr<E> add(const std::shared_ptr<E>& e) { return addAndSaveChangesAndNotifyChanges(e, true, true); }
    std::shared_ptr<E> addAndSaveChanges(const std::shared_ptr<E>& e, bool save) {
        return addAndSaveChangesAndNotifyChanges(e, save, true);
    }
    std::shared_ptr<E> addAndSaveChangesAndNotifyChanges(const std::shared_ptr<E>& e, bool save, bool notify) {
        return std::static_pointer_cast<E>(this->addEntity(e, save, notify));
    }
    bool remove(const std::shared_ptr<E>& e) { return removeAndSaveChangesAndNotifyChanges(e, true, true); }
    bool removeAndSaveChanges(const std::shared_ptr<E>& e, bool save) {
        return removeAndSaveChangesAndNotifyChanges(e, save, true);
    }
    bool removeAndSaveChangesAndNotifyChanges(const std::shared_ptr<E>& e, bool save, bool notify) {
        return this->removeEntity(e, save, notify);
    }

protected:
    static std::vector<std::shared_ptr<E>> typed(const std::vector<DTEntityPtr>& list) {
        std::vector<std::shared_ptr<E>> out;
        out.reserve(list.size());
        for (const auto& e : list) out.push_back(std::static_pointer_cast<E>(e));
        return out;
    }

private:
    // The class is known to the registry from start-up, made or not, so a
    // clear-out cannot miss its table.
    static inline const bool registered_ =
        OMRepository::registerRepository({[] { return E::Table().tableName(); }, R::IsReferenceData,
                                          [] { return std::shared_ptr<OMRepository>(Current()); },
                                          &OMRepositoryOf::currentIfAny, &OMRepositoryOf::freeCurrent});

    static std::shared_ptr<OMRepository> currentIfAny() {
        std::lock_guard lock(classLock());
        return singleton();
    }
    static std::recursive_mutex& classLock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static std::shared_ptr<R>& singleton() {
        static std::shared_ptr<R> instance;
        return instance;
    }
};
