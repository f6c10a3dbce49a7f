/*
 * Builds a row item from one row dictionary. Each known key is read only when it holds the
 * expected kind; otherwise the field keeps its default.
 */
#include "src/View/VWInfoViewItem.h"

namespace {

// The text under the key, or an empty string when the key is missing or holds something other than
// text.
std::string textOf(const kv::Dictionary& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->second.isText() ? it->second.asText() : std::string();
}

}  // namespace

std::shared_ptr<VWInfoViewItem> VWInfoViewItem::initWithArgs(const kv::Value& row) {
    auto item = std::make_shared<VWInfoViewItem>();
    if (!row.isDictionary()) return item;
    const auto& args = row.dictionary();
    item->propertyName_ = textOf(args, "PropertyName");
    // An empty argument dictionary is not kept, so PropertyArgs stays none for it.
    if (auto it = args.find("PropertyArgs");
        it != args.end() && it->second.isDictionary() && !it->second.dictionary().empty()) {
        item->propertyArgs_ = it->second;
    }
    // The flags are read only from numbers; a flag written as text stays false.
    if (auto it = args.find("HasValueProvider"); it != args.end() && it->second.isNumber()) {
        item->hasValueProvider_ = it->second.asBool();
    }
    if (auto it = args.find("HiddenWhenEmpty"); it != args.end() && it->second.isNumber()) {
        item->hiddenWhenEmpty_ = it->second.asBool();
    }
    if (auto it = args.find("LeftToRight"); it != args.end() && it->second.isNumber()) {
        item->leftToRight_ = it->second.asBool();
    }
    item->title_ = textOf(args, "Title");
    item->value_ = textOf(args, "Value");
    // A missing Style, or one that is not a number, leaves style 0.
    if (auto it = args.find("Style"); it != args.end() && it->second.isNumber()) {
        item->style_ = static_cast<int32_t>(it->second.asInteger());
    }
    item->image_ = textOf(args, "Image");
    return item;
}
