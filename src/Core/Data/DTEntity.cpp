/*
 * Holds the parts every stored entity shares: its row id, a tag, and change handlers that are
 * created only when first needed. Copying and assignment give the copy its own tag and handler
 * list, so copies never share them. Notices pass the entity itself as sender. The abstract
 * operations all raise through DTMustOverrideMethod, which never returns, so the stubs that return
 * a value need no return statement.
 */
#include "src/Core/Data/DTEntity.h"

#include "platform/foundation/Exception.h"

void DTMustOverrideMethod() { throw kv::Exception("InternalInconsistencyException", "MustOverrideMethod"); }

DTEntity::DTEntity(const DTEntity& other)
    : kv::Object(other),
      _isExchangeInProgress(other._isExchangeInProgress),
      id_(other.id_),
      tag_(other.tag_ ? std::make_unique<kv::Value>(*other.tag_) : nullptr),
      handlers_(other.handlers_ ? std::make_unique<DTChangeEventHandlerList>(*other.handlers_) : nullptr) {}

DTEntity& DTEntity::operator=(const DTEntity& other) {
    // Self-assignment returns at once, leaving everything as it is.
    if (this == &other) return *this;
    kv::Object::operator=(other);
    _isExchangeInProgress = other._isExchangeInProgress;
    id_ = other.id_;
    tag_ = other.tag_ ? std::make_unique<kv::Value>(*other.tag_) : nullptr;
    handlers_ = other.handlers_ ? std::make_unique<DTChangeEventHandlerList>(*other.handlers_) : nullptr;
    return *this;
}

DTEntity::~DTEntity() = default;

const kv::Value& DTEntity::Tag() const {
    // A function-local static, so the reference returned for "no tag" stays valid after the call.
    static const kv::Value none;
    return tag_ ? *tag_ : none;
}

void DTEntity::setTag(const kv::Value& tag) {
    // An existing tag is overwritten in place; a new one is allocated only the first time.
    if (tag_) {
        *tag_ = tag;
    } else {
        tag_ = std::make_unique<kv::Value>(tag);
    }
}

bool DTEntity::isEqual(const kv::ObjectPtr& other) const {
    // The cast yields null for a null pointer or an object that is not an entity, which gives
    // false.
    auto entity = std::dynamic_pointer_cast<DTEntity>(other);
    return entity && isEqual(*entity);
}

// Unsaved entities all have Id -1, so any two of one class compare equal.
bool DTEntity::isEqual(const DTEntity& other) const { return className() == other.className() && id_ == other.id_; }

void DTEntity::includeChangeEventHandler(const DTChangeEventHandlerPtr& handler) {
    if (!handlers_) handlers_ = std::make_unique<DTChangeEventHandlerList>();
    handlers_->include(handler);
}

void DTEntity::excludeChangeEventHandler(const DTChangeEventHandlerPtr& handler) {
    // Excluding before any include creates no list and does nothing.
    if (handlers_) handlers_->exclude(handler);
}

void DTEntity::removeChangeEventHandlers() {
    if (handlers_) handlers_->clear();
}

void DTEntity::notifyChangeCompleted(const DTChangeCompletedEventArgsPtr& args) {
    if (!handlers_) return;
    // The sender stays alive for the whole notice, even if a handler lets it go.
    auto self = weak_from_this().lock();
    handlers_->notifyCompleted(self, args);
}

void DTEntity::notifyChangeException(const DTChangeExceptionEventArgsPtr& args) {
    if (!handlers_) return;
    // The lock yields null when the entity is not owned by a shared_ptr, and the handlers then get
    // a null sender.
    auto self = weak_from_this().lock();
    handlers_->notifyException(self, args);
}

void DTEntity::saveChanges() { DTMustOverrideMethod(); }

void DTEntity::saveChangesAvecNotifyEntityObservers(bool, bool) { DTMustOverrideMethod(); }

kv::Dictionary DTEntity::getContentValues() const { DTMustOverrideMethod(); }

void DTEntity::writeContentRow(DTRowWriter&) const { DTMustOverrideMethod(); }

std::vector<std::string> DTEntity::getColumnNames() const { DTMustOverrideMethod(); }

std::string DTEntity::toString() const { DTMustOverrideMethod(); }
