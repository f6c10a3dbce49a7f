#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTChangeEventHandlerList.h"
#include "src/Core/Data/DTRowWriter.h"

// Base of every stored entity: its row id, a context tag, and its own list of
// change handlers. Subclasses give the columns, content values and saving.
class DTEntity : public kv::Object {
public:
    DTEntity() = default;
    // A copy has its own tag and handlers, copied.
    DTEntity(const DTEntity& other);
    DTEntity& operator=(const DTEntity& other);
    ~DTEntity() override;

    int32_t Id() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    // None until one is set.
    const kv::Value& Tag() const;
    void setTag(const kv::Value& tag);

    // YES once the entity has a row.
    bool isPersisted() const { return id_ != -1; }

    // Same class (by name) and same Id; two new entities of a class are equal.
    bool isEqual(const kv::ObjectPtr& other) const;
    bool isEqual(const DTEntity& other) const;

    void includeChangeEventHandler(const DTChangeEventHandlerPtr& handler);
    void excludeChangeEventHandler(const DTChangeEventHandlerPtr& handler);
    void removeChangeEventHandlers();
    void notifyChangeCompleted(const DTChangeCompletedEventArgsPtr& args);
    void notifyChangeException(const DTChangeExceptionEventArgsPtr& args);

    // Abstract: the base raises "InternalInconsistencyException" / "MustOverrideMethod".
    virtual void saveChanges();
    virtual void saveChangesAvecNotifyEntityObservers(bool notifyEntity, bool notifyRepository);
    // Column name to value for INSERT and UPDATE, never "_id".
    virtual kv::Dictionary getContentValues() const;
    // The columns of the content row, never "_id": none (the default) when
    // the class has no row to write, and a write of it fails. The list must
    // live as long as the program (an entity class's column table does): the
    // data context knows a command it has built for these columns by this address.
    virtual const std::vector<std::string>* contentColumns() const { return nullptr; }
    // Writes the same values as getContentValues, one per content column in
    // their order: what the data context's inserts and updates store.
    virtual void writeContentRow(DTRowWriter& writer) const;
    // The table's columns in order, "_id" first.
    virtual std::vector<std::string> getColumnNames() const;
    std::string toString() const override;

protected:
    // The busy flag of the entity's own server exchange (set and cleared by subclasses).
    bool _isExchangeInProgress = false;

private:
    // An answer brings thousands of entities, most of which never get a tag
    // or a handler: both are held apart, made when first set.
    int32_t id_ = -1;
    std::unique_ptr<kv::Value> tag_;
    std::unique_ptr<DTChangeEventHandlerList> handlers_;
};

using DTEntityPtr = std::shared_ptr<DTEntity>;

// The error of an abstract operation called on a base.
[[noreturn]] void DTMustOverrideMethod();
