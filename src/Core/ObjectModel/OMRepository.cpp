/*
 * Keeps a registry of every repository class (its table, whether it is reference data, and how to
 * reach, make or free its singleton) and implements the base repository on top of it. Each class
 * registers at start-up. The first registration installs a DTDataContext list-keeping hook that
 * gives a transaction a ListKeeper for a table's repository, but only while that repository
 * exists. The base repository fills items_ from a select on its table, answers lookups by walking
 * the list, and lists an added entity only after its insert succeeds. It unlists a removed one
 * only after its delete succeeds, then sends change notices.
 */
#include "src/Core/ObjectModel/OMRepository.h"

#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Data/DTCursor.h"
#include "src/Core/Data/DTDataContext.h"

namespace {

// A function-local static is built on first use, so registrations made during other files' static
// initialisation find the lock and list ready.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
std::vector<OMRepository::Registration>& registrations() {
    static std::vector<OMRepository::Registration> list;
    return list;
}
// Hands out a copy taken under the lock, so callers can run a registration's callbacks (which may
// make and load a repository) without holding the registry lock.
std::vector<OMRepository::Registration> registered() {
    std::lock_guard lock(registryLock());
    return registrations();
}

void logError(const kv::Exception& e) { kv::logError(e.name() + " " + e.reason()); }

}  // namespace

// The list of one repository as it was when a transaction first wrote its
// table; the entities listed while the transaction ran are kept too, so
// that those whose rows are undone lose their Id.
class OMRepository::ListKeeper : public DTListKeeper {
public:
    // The snapshot shares the listed entity objects; it does not copy them.
    ListKeeper(const std::shared_ptr<OMRepository>& repository)
        : repository_(repository), before_(repository->items_) {}
    // A freed repository has nothing to put back; the weak pointer lets it go.
    void putBack() override {
        auto repository = repository_.lock();
        if (!repository) return;
        // Keeps the list built during the transaction so reread can clear the Id of entities added
        // in it.
        during_ = std::move(repository->items_);
        repository->items_ = before_;
    }
    void reread() override {
        auto repository = repository_.lock();
        if (!repository) return;
        // The earlier list goes first, so for an Id listed in both lists rereadTable keeps the
        // entity from before the transaction.
        std::vector<DTEntityPtr> known = before_;
        known.insert(known.end(), during_.begin(), during_.end());
        repository->rereadTable(known);
    }

private:
    std::weak_ptr<OMRepository> repository_;
    std::vector<DTEntityPtr> before_;
    std::vector<DTEntityPtr> during_;
};

// Returns true so that it can initialise the static registered_ member of each OMRepositoryOf
// class.
bool OMRepository::registerRepository(Registration registration) {
    {
        std::lock_guard lock(registryLock());
        registrations().push_back(std::move(registration));
    }
    // A function-local static installs the hook exactly once, on the first registration, however
    // many classes register.
    static const bool keeping = (DTDataContext::setListKeeping([](const std::string& name) -> DTListKeeperPtr {
                                     for (const auto& r : registered()) {
                                         if (r.table() != name) continue;
                                         // Only an existing singleton gets a keeper. A table with
                                         // no registration, or no made repository, gets none.
                                         auto repository = r.currentIfAny();
                                         return repository ? std::make_shared<ListKeeper>(repository) : nullptr;
                                     }
                                     return nullptr;
                                 }),
                                 true);
    (void)keeping;
    return true;
}

void OMRepository::rereadTable(const std::vector<DTEntityPtr>& known) {
    // The first listed entity of each Id is the one kept: the list as it was
    // comes first.
    std::unordered_map<int32_t, DTEntityPtr> byId;
    for (const auto& e : known) {
        // Entities that are not persisted are not matched by Id, so they are always given a fresh
        // row entity.
        if (e->isPersisted()) byId.try_emplace(e->Id(), e);
    }
    std::vector<DTEntityPtr> reread;
    std::unordered_set<const DTEntity*> listed;
    DTCursorPtr cursor;
    try {
        auto context = DTDataContext::Current();
        cursor = context ? context->executeSelectOnTable(getTableName()) : nullptr;
        if (cursor) {
            cursor->rewind();
            // Column 0 is taken as the row's Id. A matching known entity is reinitialised in
            // place. Otherwise a new entity comes from make_, and the row is skipped when make_
            // was never set by a load.
            while (cursor->step()) {
                auto found = byId.find(cursor->intForColumn(0));
                auto entity = found != byId.end() ? std::static_pointer_cast<OMEntity>(found->second)
                                                  : (make_ ? make_() : nullptr);
                if (!entity) continue;
                entity->initWithCursor(*cursor);
                listed.insert(entity.get());
                reread.push_back(entity);
            }
        }
    } catch (const kv::Exception& e) {
        logError(e);
    } catch (const std::exception& e) {
        logError(kv::Exception("RuntimeException", e.what()));
    }
    // Runs after the try, so the cursor is finished on the error paths too.
    if (cursor) cursor->finish();
    // After an error, the list holds the rows read up to it.
    items_ = std::move(reread);
    // Example: the known list is A(3), B(5) and C(7), and the table now holds rows 3 and 9. A is
    // reread, a new entity is made for 9, and B and C get Id -1.
    for (const auto& e : known) {
        if (!listed.count(e.get())) e->setId(-1);
    }
    didLoadTable();
}

void OMRepository::freeCurrentRepositories() {
    for (const auto& r : registered()) r.freeCurrent();
    // What the lists held unstored went with them.
    DTDataContext::forgetUnstored();
}

// Goes through currentOfTable, so each repository that does not yet exist is made and its table
// loaded.
std::vector<std::shared_ptr<OMRepository>> OMRepository::customerRepositories() {
    std::vector<std::shared_ptr<OMRepository>> out;
    for (const auto& table : customerTables()) out.push_back(currentOfTable(table));
    return out;
}

std::vector<std::string> OMRepository::customerTables() {
    // A std::set gives the order by name and lists a table once even when two registrations name
    // it.
    std::set<std::string> tables;
    for (const auto& r : registered()) {
        if (!r.isReferenceData) tables.insert(r.table());
    }
    return {tables.begin(), tables.end()};
}

bool OMRepository::anyCustomerRowStored() {
    auto context = DTDataContext::Current();
    // No context counts as holding rows.
    if (!context) return true;
    for (const auto& table : customerTables()) {
        const auto holds = context->holdsRowsIn(table);
        // An unreadable table (no answer) counts as holding rows. False comes only when every
        // customer table answers "no rows", or when there are no customer tables at all.
        if (!holds || *holds) return true;
    }
    return false;
}

std::shared_ptr<OMRepository> OMRepository::currentOfTable(std::string_view table) {
    for (const auto& r : registered()) {
        // The first registration for the table wins, and current() makes the singleton when it is
        // missing.
        if (r.table() == table) return r.current();
    }
    return nullptr;
}

std::vector<DTEntityPtr> OMRepository::toArray() const {
    std::vector<DTEntityPtr> out;
    for (const auto& e : items_) {
        // Every listed entity is taken to be an OMEntity.
        if (!isHidden(static_cast<const OMEntity&>(*e))) out.push_back(e);
    }
    return out;
}

void OMRepository::loadTable(const std::function<OMEntityPtr()>& make) {
    // Stored so that rereadTable can later make entities for new rows.
    make_ = make;
    items_.clear();
    removeChangeEventHandlers();
    _isExchangeInProgress = false;
    DTCursorPtr cursor;
    try {
        auto context = DTDataContext::Current();
        cursor = context ? context->executeSelectOnTable(getTableName()) : nullptr;
        if (!cursor) return;
        cursor->rewind();
        while (cursor->step()) {
            auto entity = make();
            entity->initWithCursor(*cursor);
            items_.push_back(entity);
        }
    } catch (const kv::Exception& e) {
        // Entities read before the error stay listed, and didLoadTable still runs.
        logError(e);
    } catch (const std::exception& e) {
        logError(kv::Exception("RuntimeException", e.what()));
    }
    if (cursor) cursor->finish();
    didLoadTable();
}

DTEntityPtr OMRepository::entityById(int32_t id) const {
    for (const auto& e : items_) {
        if (e->Id() == id) return e;
    }
    return nullptr;
}

DTEntityPtr OMRepository::entityBySign(const std::string& text, std::string_view first, std::string_view second,
                                       bool rejectEmpty) const {
    if (rejectEmpty && Extender::isNullOrEmpty(text)) return nullptr;
    // Entities are tried in list order and both properties are checked on each one. An earlier
    // entity matching on `second` is found before a later one matching on `first`.
    for (const auto& e : items_) {
        const auto& entity = static_cast<const OMEntity&>(*e);
        if (Extender::equalsWith(entity.valueForKey(first).asText(), text)) return e;
        if (!second.empty() && Extender::equalsWith(entity.valueForKey(second).asText(), text)) return e;
    }
    return nullptr;
}

OMEntityPtr OMRepository::entityWithKey(std::string_view property, const std::string& key) const {
    for (const auto& e : items_) {
        auto entity = std::static_pointer_cast<OMEntity>(e);
        // Plain == comparison, unlike equalsWith in entityBySign.
        if (entity->valueForKey(property).asText() == key) return entity;
    }
    return nullptr;
}

OMEntityPtr OMRepository::addEntity(const OMEntityPtr& entity, bool save, bool notify) {
    if (!entity) return nullptr;
    // Without save the entity is returned unstored and unlisted, and no notice is sent.
    if (!save) return entity;
    auto context = DTDataContext::Current();
    if (!context || !context->executeInsertOnTable(getTableName(), *entity)) {
        kv::logError("failure to add and insert item : " + entity->logText());
        return nullptr;
    }
    // Listed only after a successful insert. On failure the list is unchanged and nullptr is
    // returned.
    items_.push_back(entity);
    if (notify) {
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeAdded);
        event->addChangedItem(entity);
        notifyChangeCompleted(event);
    }
    return entity;
}

bool OMRepository::removeEntity(const OMEntityPtr& entity, bool save, bool notify) {
    bool removed = false;
    if (entity && save) {
        auto context = DTDataContext::Current();
        if (context && context->executeDeleteOnTable(getTableName(), *entity)) {
            // Unlists every entity isEqual to the deleted one, not only the first.
            std::erase_if(items_, [&](const DTEntityPtr& e) { return e->isEqual(*entity); });
            removed = true;
        } else {
            kv::logError("failure to remove and delete item : " + entity->logText());
        }
    }
    // The notice goes out even when nothing was removed (save false or a failed delete), and then
    // it carries no entity.
    if (notify) notifyItemOutcome(removed ? entity : nullptr, DTChangeTypeRemoved);
    return removed;
}

OMEntityPtr OMRepository::addFromAnswer(const OMEntityPtr& entity) {
    // A null entity throws the same way, because addEntity returns nullptr for it.
    if (!addEntity(entity, true, false)) throw kv::Exception("AddEntity", "repository insert failure");
    return entity;
}

size_t OMRepository::insertRows(const std::vector<DTEntity*>& rows) const {
    if (rows.empty()) return 0;
    auto context = DTDataContext::Current();
    // Returns 0 when there is no context.
    return context ? context->executeInsertsOnTable(getTableName(), rows) : 0;
}

void OMRepository::insertFailure(const OMEntity& entity) {
    kv::logError("failure to add and insert item : " + entity.logText());
    throw kv::Exception("AddEntity", "repository insert failure");
}

void OMRepository::removeFailure() { throw kv::Exception("RemoveEntity", "repository delete failure"); }

void OMRepository::mergeByKey(const std::vector<MergeItem>& items, std::string_view keyProperty,
                              const std::function<void(OMEntity&)>& known, DTChangeCompletedEventArgs& event) {
    for (const auto& item : items) {
        // Entities added earlier in this loop are already listed. A key repeated later in the same
        // list therefore reaches `known`, not a second insert.
        if (auto entity = entityWithKey(keyProperty, item.Key)) {
            known(*entity);
            continue;
        }
        // If this throws, the items before it stay stored and in the event.
        event.addChangedItem(addFromAnswer(item.Make()));
    }
}

void OMRepository::reviveAndSave(OMEntity& entity) {
    // Tables without an IsRemoved column with a setter skip the revive but are still saved.
    if (const OMColumn* removed = entity.table().property("IsRemoved"); removed && removed->Set) {
        removed->Set(entity, kv::Value(false));
    }
    entity.saveChangesAvecNotifyEntityObservers(false, false);
}
