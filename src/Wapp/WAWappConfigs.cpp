/*
 * Gives the sign-in and settings values named access to registry keys of CERegistry::Current(),
 * which are read and written afresh on every call. Text and switch reads go through two small
 * helpers, and writes go through store. Only the user-name setters hand back store's DTStorage
 * result. The list of unconfirmed names is kept as an array, and the key is removed when the list
 * is empty.
 */
#include "src/Wapp/WAWappConfigs.h"

#include "src/Core/Utilitys/CERegistry.h"

namespace {

std::string text(const char* key) {
    auto value = CERegistry::Current()->getRegistryKeyValueForKeyName(key);
    return value.asText();
}
// A switch that was never written reads as off, since false is passed as its default.
bool flag(const char* key) { return CERegistry::Current()->isSwitchOn(key, false); }
DTStorage store(const char* key, kv::Value value) { return CERegistry::Current()->setRegistryKeyValue(value, key); }

}  // namespace

std::string WAWappConfigs::ServerUrl() { return text("ServerUrl"); }
void WAWappConfigs::setServerUrl(const std::string& url) { store("ServerUrl", kv::Value(url)); }
bool WAWappConfigs::isAutoExchange() { return flag("AutoExchange"); }
void WAWappConfigs::setAutoExchange(bool on) { store("AutoExchange", kv::Value(on)); }
std::string WAWappConfigs::Username() { return text("Username"); }
void WAWappConfigs::setUsername(const std::string& name) { store("Username", kv::Value(name)); }
bool WAWappConfigs::isCacheUsername() { return flag("CacheUsername"); }
void WAWappConfigs::setCahceUsername(bool on) { store("CacheUsername", kv::Value(on)); }
bool WAWappConfigs::isCachePassword() { return flag("CachePassword"); }
void WAWappConfigs::setCahcePassword(bool on) { store("CachePassword", kv::Value(on)); }
std::string WAWappConfigs::Uzername() { return text("Uzername"); }
DTStorage WAWappConfigs::setUzername(const std::string& name) { return store("Uzername", kv::Value(name)); }
DTStorage WAWappConfigs::forgetUzername() {
    // Unlike store, this passes true as a third argument, so the empty name is written even where
    // the key holds "" already.
    return CERegistry::Current()->setRegistryKeyValue(kv::Value(std::string()), "Uzername", true);
}

std::vector<std::string> WAWappConfigs::UzernamesUnconfirmed() {
    const auto value = CERegistry::Current()->getRegistryKeyValueForKeyName("UzernameUnconfirmed");
    std::vector<std::string> names;
    // A file that holds one name as text gives a one-name list; empty text gives none.
    if (value.isText() && !value.asText().empty()) names.push_back(value.asText());
    if (value.isArray()) {
        // Entries that are not text, or are empty, are skipped, so an array of "demo", "" and "x"
        // reads as demo, x.
        for (const auto& name : value.array())
            if (name.isText() && !name.asText().empty()) names.push_back(name.asText());
    }
    return names;
}

// None removes the key: the file holds no empty entry for changes long settled.
DTStorage WAWappConfigs::setUzernamesUnconfirmed(const std::vector<std::string>& names) {
    // An empty kv::Value is stored in place of an empty array, so the key goes.
    if (names.empty()) return store("UzernameUnconfirmed", kv::Value());
    kv::Array list;
    for (const auto& name : names) list.emplace_back(name);
    return store("UzernameUnconfirmed", kv::Value(std::move(list)));
}
