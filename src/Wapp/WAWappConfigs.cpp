#include "src/Wapp/WAWappConfigs.h"

#include "src/Core/Utilitys/CERegistry.h"

namespace {

std::string text(const char* key) {
    auto value = CERegistry::Current()->getRegistryKeyValueForKeyName(key);
    return value.asText();
}
bool flag(const char* key) { return CERegistry::Current()->isSwitchOn(key, false); }
void store(const char* key, kv::Value value) { CERegistry::Current()->setRegistryKeyValue(value, key); }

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
void WAWappConfigs::setUzername(const std::string& name) { store("Uzername", kv::Value(name)); }
std::string WAWappConfigs::UzernameUnconfirmed() { return text("UzernameUnconfirmed"); }
// None removes the key: the file holds no empty entry for a change long settled.
void WAWappConfigs::setUzernameUnconfirmed(const std::string& name) {
    store("UzernameUnconfirmed", name.empty() ? kv::Value() : kv::Value(name));
}
