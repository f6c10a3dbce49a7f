#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/Core/ObjectModel/OMColumn.h"

class DTRepository;

// Everything an entity class declares about its storage, once: its table,
// its properties in column order ("_id" first, then the stored columns, then
// memory-only and computed properties) and the repository that holds it.
// Column names, the row reader, the content values and valueForKey all come
// from this.
class OMEntityTable {
public:
    OMEntityTable(std::string table, std::vector<OMColumn> columns,
                  std::function<std::shared_ptr<DTRepository>()> repository);
    // A class has one table for the program's life; the data context knows
    // a command built for it by the address of its content columns.
    OMEntityTable(const OMEntityTable&) = delete;
    OMEntityTable& operator=(const OMEntityTable&) = delete;

    const std::string& tableName() const { return table_; }
    const std::vector<OMColumn>& columns() const { return columns_; }
    // The stored columns in table order, "_id" first.
    const std::vector<std::string>& columnNames() const { return columnNames_; }
    // What an entity writes: the stored columns without "_id", in table
    // order, and their entries in columns().
    const std::vector<std::string>& contentColumnNames() const { return contentColumnNames_; }
    const std::vector<size_t>& contentColumns() const { return contentColumns_; }
    // The entry of a property name; none when the class has no such property.
    const OMColumn* property(std::string_view name) const;
    // The repository singleton (made when there is none yet).
    std::shared_ptr<DTRepository> repository() const { return repository_ ? repository_() : nullptr; }

private:
    std::string table_;
    std::vector<OMColumn> columns_;
    std::vector<std::string> columnNames_;
    std::vector<std::string> contentColumnNames_;
    std::vector<size_t> contentColumns_;
    std::function<std::shared_ptr<DTRepository>()> repository_;
};
