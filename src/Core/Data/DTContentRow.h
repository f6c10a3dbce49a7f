#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// An entity's content values as one row: the columns in a fixed order and a
// value for each, in the same order. It says what getContentValues says, but
// an answer of thousands of rows is written without building a dictionary
// (with its keys) per row, and the data context binds each value by position.
struct DTContentRow {
    // The class's own list of columns, never "_id". It must live as long as
    // the program (an entity class's column table does): the data context
    // knows a command it has built for these columns by this address.
    const std::vector<std::string>* columns = nullptr;
    std::vector<kv::Value> values;
};
