/*
 * Reads the bundle's config.plist afresh on every call and turns a key's value into text, raising
 * when it cannot.
 */
#include "src/Core/Utilitys/CEConfiguration.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/PropertyList.h"

std::optional<kv::Value> CEConfiguration::dictionary() {
    const auto path = kv::Bundle::pathForResource("config", "plist");
    if (path.empty()) return std::nullopt;
    auto dictionary = kv::plist::readFile(path);
    // A plist whose root is not a dictionary counts as absent, like a file that cannot be read.
    if (!dictionary || !dictionary->isDictionary()) return std::nullopt;
    return dictionary;
}

std::string CEConfiguration::textForKey(const std::string& key) {
    auto dictionary = CEConfiguration::dictionary();
    if (dictionary) {
        const auto& value = (*dictionary)[key];
        if (value.isText()) return value.asText();
        if (value.isInteger()) return std::to_string(value.asInteger());
        // Other kinds fall back to their own text form; a none value reaches the throw.
        if (!value.isNone()) return value.toString();
    }
    throw kv::Exception("InvalidConfigKey", "InvalidConfigKey");
}
