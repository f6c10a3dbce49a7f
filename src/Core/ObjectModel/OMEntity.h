#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/ObjectModel/OMEntityTable.h"

class DTCursor;

// Base of every stored entity of the object model. The class declares its
// columns once, in its OMEntityTable; the column names, the row reader, the
// content values, saving and valueForKey all come from that table.
class OMEntity : public DTEntity {
public:
    // The class's table (a function-local static of the class).
    virtual const OMEntityTable& table() const = 0;

    std::vector<std::string> getColumnNames() const override { return table().columnNames(); }
    kv::Dictionary getContentValues() const override;
    // The same values in table order, as the data context writes them.
    const std::vector<std::string>* contentColumns() const override;
    void writeContentRow(DTRowWriter& writer) const override;

    // Fills the entity from the cursor's current row, by column position in
    // getColumnNames order (initWithCursor).
    void initWithCursor(const DTCursor& cursor);

    // The property of that name as held in memory (a reference answers its
    // entity, a list an array); none for a name the class does not have.
    kv::Value valueForKey(std::string_view key) const;
    // Names joined by "." reach a property of a property ("Currency.Code").
    kv::Value valueForKeyPath(std::string_view path) const;

    // Updates the row; with notifyRepository the repository's handlers hear of
    // it (a failed update as a failure event). A save never tells the
    // entity's own handlers.
    void saveChanges() override;
    void saveChangesAvecNotifyEntityObservers(bool notifyEntity, bool notifyRepository) override;

    // How log lines name the entity (toString, unless that shows a secret).
    virtual std::string logText() const { return toString(); }

    std::shared_ptr<OMEntity> selfEntity() { return std::static_pointer_cast<OMEntity>(shared_from_this()); }

protected:
    // Called once the row's columns are in, for what depends on more than one
    // column (a transaction's accounts depend on its type).
    virtual void didReadRow() {}
};

using OMEntityPtr = std::shared_ptr<OMEntity>;
