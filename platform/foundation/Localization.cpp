/*
 * Holds the process's single text table, loaded lazily from the bundle on the first call, under
 * mutex_, and kept until reload clears the loaded flag. The language is read from user defaults at
 * load time; any failure leaves an empty table, so lookups then return their keys.
 */
#include "platform/foundation/Localization.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace kv {

Localization& Localization::Current() {
    static Localization localization;
    return localization;
}

void Localization::loadIfNeeded() {
    if (loaded_) return;
    // Set before any failure can return, so a missing or broken table is not searched for again on
    // every lookup; only reload retries.
    loaded_ = true;
    table_.clear();
    language_ = preferredLanguage();
    std::string name = "Localizable-" + language_;
    std::string path = Bundle::pathForResource(name, "plist");
    if (path.empty()) {
        logWarning("no localisation table " + name + ".plist");
        return;
    }
    auto read = plist::readFile(path);
    Value table = read ? *read : Value();
    if (!table.isDictionary()) {
        logWarning("localisation table " + name + ".plist is not a dictionary");
        return;
    }
    // Entries whose value is not text are skipped, so lookups for their keys return the key
    // itself.
    for (auto& [key, value] : table.dictionary())
        if (value.isText()) table_[key] = value.asText();
}

std::string Localization::preferredLanguage() {
    // Only a non-empty array whose first element is text counts; any other stored shape falls back
    // to "fa".
    Value languages = UserDefaults::Current().objectForKey(kPreferredLanguagesKey);
    if (languages.isArray() && !languages.array().empty() && languages.array().front().isText())
        return languages.array().front().asText();
    return "fa";
}

std::string Localization::localizedString(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}

std::string Localization::language() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return language_;
}

void Localization::reload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
}

std::string localizedString(const std::string& key) { return Localization::Current().localizedString(key); }

}  // namespace kv
