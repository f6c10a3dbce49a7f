/*
 * Storage behaviour that every entity gets from its OMEntityTable. Content values and the row
 * writer walk the content columns. The cursor reader walks the stored columns by position, and
 * valueForKey looks the property up by name. Saving goes through the current data context and then
 * tells the table's repository.
 */
#include "src/Core/ObjectModel/OMEntity.h"

#include "src/Core/Data/DTCursor.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTRepository.h"

kv::Dictionary OMEntity::getContentValues() const {
    const OMEntityTable& t = table();
    kv::Dictionary values;
    for (size_t i : t.contentColumns()) {
        const OMColumn& c = t.columns()[i];
        // Only a reference is stored in another form (its Id).
        values.emplace(c.Column, c.Kind == OMColumnKind::Reference ? c.stored(c.Get(*this)) : c.Get(*this));
    }
    return values;
}

const std::vector<std::string>* OMEntity::contentColumns() const { return &table().contentColumnNames(); }

void OMEntity::writeContentRow(DTRowWriter& writer) const {
    const OMEntityTable& t = table();
    for (size_t i : t.contentColumns()) t.columns()[i].write(*this, writer);
}

void OMEntity::initWithCursor(const DTCursor& cursor) {
    int index = 0;
    for (const auto& c : table().columns()) {
        // The index counts stored columns only, in the same order columnNames lists them. A stored
        // column with no setter still moves the index, so the columns after it stay aligned.
        if (!c.isStored()) continue;
        if (c.Set) c.Set(*this, c.read(cursor, index));
        ++index;
    }
    // Runs after every column is in.
    didReadRow();
}

kv::Value OMEntity::valueForKey(std::string_view key) const {
    const OMColumn* c = table().property(key);
    return c ? c->Get(*this) : kv::Value();
}

kv::Value OMEntity::valueForKeyPath(std::string_view path) const {
    const size_t dot = path.find('.');
    kv::Value value = valueForKey(path.substr(0, dot));
    if (dot == std::string_view::npos) return value;
    // Example: "Currency.Code" reads Currency, then Code of that entity. A middle value that is
    // not an entity gives an empty value.
    auto next = value.objectAs<OMEntity>();
    return next ? next->valueForKeyPath(path.substr(dot + 1)) : kv::Value();
}

void OMEntity::saveChanges() { saveChangesAvecNotifyEntityObservers(false, true); }

void OMEntity::saveChangesAvecNotifyEntityObservers(bool, bool notifyRepository) {
    auto context = DTDataContext::Current();
    // With no current data context the save counts as failed.
    const bool saved = context && context->executeUpdateOnTable(table().tableName(), *this);
    if (!notifyRepository) return;
    if (auto repository = table().repository()) {
        // A failed save passes no entity.
        repository->itemChangedAndNotifyChange(saved ? selfEntity() : nullptr, true);
    }
}

// The Id column lives with the entity, which alone knows how its Id is kept.
namespace OMColumns {

OMColumn id() {
    return {"_id",
            "Id",
            OMColumnKind::Integer,
            [](const OMEntity& e) { return kv::Value(e.Id()); },
            [](OMEntity& e, const kv::Value& v) { e.setId(static_cast<int32_t>(v.asInteger())); },
            {}};
}

}  // namespace OMColumns
