/*
 * Converts one column's value between a database cursor and its in-memory form, choosing the
 * conversion by the column's Kind. read builds the memory value from a cursor cell, and stored
 * turns a memory value back into its stored form.
 */
#include "src/Core/ObjectModel/OMColumn.h"

#include "src/Core/Data/DTCursor.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

kv::Value OMColumn::read(const DTCursor& cursor, int index) const {
    const bool null = cursor.isNullColumn(index);
    switch (Kind) {
        case OMColumnKind::Integer: return kv::Value(null ? 0 : cursor.intForColumn(index));
        // NULL reads false, and any non-zero integer reads true, for example 2.
        case OMColumnKind::Boolean: return kv::Value(!null && cursor.longForColumn(index) != 0);
        case OMColumnKind::Text: return kv::Value(cursor.textForColumn(index));
        case OMColumnKind::Amount:
            return kv::Value(null ? DecimalExtender::defaulValue()
                                  : kv::Decimal::fromDouble(cursor.doubleForColumn(index)));
        case OMColumnKind::Date:
            return kv::Value(null ? DateExtender::defaultValue() : kv::Date(cursor.doubleForColumn(index)));
        case OMColumnKind::Reference: {
            // A NULL reference reads as Id 0 and is still handed to Resolve. Without a Resolve
            // function the result is none.
            const int32_t id = null ? 0 : cursor.intForColumn(index);
            return kv::Value(Resolve ? Resolve(id) : nullptr);
        }
        case OMColumnKind::Memory: break;
    }
    // Memory columns have no cell, so they read an empty value.
    return {};
}

kv::Value OMColumn::stored(kv::Value value) const {
    if (Kind == OMColumnKind::Reference) {
        // A value holding no DTEntity stores as Id 0, the same as none.
        auto entity = value.objectAs<DTEntity>();
        return kv::Value(entity ? entity->Id() : 0);
    }
    return value;
}
