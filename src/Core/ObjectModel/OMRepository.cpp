#include "src/Core/ObjectModel/OMRepository.h"

#include <mutex>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Data/DTCursor.h"
#include "src/Core/Data/DTDataContext.h"

namespace {

std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::function<void()>>& freers() {
    static std::vector<std::function<void()>> list;
    return list;
}

void logError(const kv::Exception& e) { kv::logError(e.name() + " " + e.reason()); }

}  // namespace

void OMRepository::registerFree(const std::function<void()>& freeCurrent) {
    std::lock_guard lock(registryLock());
    freers().push_back(freeCurrent);
}

void OMRepository::freeCurrentRepositories() {
    std::vector<std::function<void()>> list;
    {
        std::lock_guard lock(registryLock());
        list = freers();
    }
    for (const auto& freeCurrent : list) freeCurrent();
}

std::vector<DTEntityPtr> OMRepository::toArray() const {
    std::vector<DTEntityPtr> out;
    for (const auto& e : items_) {
        if (!isHidden(static_cast<const OMEntity&>(*e))) out.push_back(e);
    }
    return out;
}

void OMRepository::loadTable(const std::function<OMEntityPtr()>& make) {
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
    for (const auto& e : items_) {
        const auto& entity = static_cast<const OMEntity&>(*e);
        if (Extender::equalsWith(entity.valueForKey(first).asText(), text)) return e;
        if (Extender::equalsWith(entity.valueForKey(second).asText(), text)) return e;
    }
    return nullptr;
}

OMEntityPtr OMRepository::entityWithKey(std::string_view property, const std::string& key) const {
    for (const auto& e : items_) {
        auto entity = std::static_pointer_cast<OMEntity>(e);
        if (entity->valueForKey(property).asText() == key) return entity;
    }
    return nullptr;
}

OMEntityPtr OMRepository::addEntity(const OMEntityPtr& entity, bool save, bool notify) {
    if (!entity) return nullptr;
    if (!save) return entity;
    auto context = DTDataContext::Current();
    if (!context || !context->executeInsertOnTable(getTableName(), *entity)) {
        kv::logError("failure to add and insert item : " + entity->logText());
        return nullptr;
    }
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
            std::erase_if(items_, [&](const DTEntityPtr& e) { return e->isEqual(*entity); });
            removed = true;
        } else {
            kv::logError("failure to remove and delete item : " + entity->logText());
        }
    }
    if (notify) {
        if (removed) {
            auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeRemoved);
            event->addChangedItem(entity);
            notifyChangeCompleted(event);
        } else {
            notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, DTChangeTypeRemoved));
        }
    }
    return removed;
}

void OMRepository::itemChangedAndNotifyChange(const OMEntityPtr& entity, bool notify) {
    if (!notify) return;
    if (entity) {
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
        event->addChangedItem(entity);
        notifyChangeCompleted(event);
    } else {
        notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, DTChangeTypeChanged));
    }
}

OMEntityPtr OMRepository::addFromAnswer(const OMEntityPtr& entity) {
    if (!addEntity(entity, true, false)) throw kv::Exception("AddEntity", "repository insert failure");
    return entity;
}

void OMRepository::mergeByKey(const std::vector<MergeItem>& items, std::string_view keyProperty,
                              const std::function<void(OMEntity&)>& known, DTChangeCompletedEventArgs& event) {
    for (const auto& item : items) {
        if (auto entity = entityWithKey(keyProperty, item.Key)) {
            known(*entity);
            continue;
        }
        event.addChangedItem(addFromAnswer(item.Make()));
    }
}

void OMRepository::reviveAndSave(OMEntity& entity) {
    if (const OMColumn* removed = entity.table().property("IsRemoved"); removed && removed->Set) {
        removed->Set(entity, kv::Value(false));
    }
    entity.saveChangesAvecNotifyEntityObservers(false, false);
}
