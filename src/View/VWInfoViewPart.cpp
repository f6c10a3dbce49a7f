/*
 * Turns a section array into row items, one per element in file order, whatever each element
 * holds.
 */
#include "src/View/VWInfoViewPart.h"

std::shared_ptr<VWInfoViewPart> VWInfoViewPart::initWithItems(const kv::Value& section) {
    auto part = std::make_shared<VWInfoViewPart>();
    if (!section.isArray()) return part;
    for (const auto& row : section.array()) part->items_.push_back(VWInfoViewItem::initWithArgs(row));
    return part;
}
