#include "src/Core/ObjectModel/OMEntityTable.h"

OMEntityTable::OMEntityTable(std::string table, std::vector<OMColumn> columns,
                             std::function<std::shared_ptr<OMRepository>()> repository)
    : table_(std::move(table)), columns_(std::move(columns)), repository_(std::move(repository)) {
    for (const auto& c : columns_) {
        if (c.isStored()) columnNames_.push_back(c.Column);
    }
}

const OMColumn* OMEntityTable::property(std::string_view name) const {
    for (const auto& c : columns_) {
        if (c.Property == name) return &c;
    }
    return nullptr;
}
