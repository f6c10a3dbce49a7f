/*
 * Derives the name and index lists once, at construction. property searches linearly and returns
 * the first column whose property name matches.
 */
#include "src/Core/ObjectModel/OMEntityTable.h"

OMEntityTable::OMEntityTable(std::string table, std::vector<OMColumn> columns,
                             std::function<std::shared_ptr<DTRepository>()> repository)
    : table_(std::move(table)), columns_(std::move(columns)), repository_(std::move(repository)) {
    // Example: columns [_id, a, memory-only b, c] give names [_id, a, c], content names [a, c] and
    // content indices [1, 3].
    for (size_t i = 0; i < columns_.size(); ++i) {
        const OMColumn& c = columns_[i];
        if (!c.isStored()) continue;
        columnNames_.push_back(c.Column);
        if (c.Column == "_id") continue;
        contentColumnNames_.push_back(c.Column);
        contentColumns_.push_back(i);
    }
}

const OMColumn* OMEntityTable::property(std::string_view name) const {
    for (const auto& c : columns_) {
        if (c.Property == name) return &c;
    }
    return nullptr;
}
