/*
 * Prints as "[section, row]": section 1, row 3 gives "[1, 3]".
 */
#include "platform/ui/IndexPath.h"

namespace kv::ui {

std::string IndexPath::toString() const { return "[" + std::to_string(section) + ", " + std::to_string(row) + "]"; }

}  // namespace kv::ui
