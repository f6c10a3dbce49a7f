#include "src/Core/Utilitys/CERegistry.h"

#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

namespace {
std::mutex classMutex;
std::shared_ptr<CERegistry> instance;
}  // namespace

CERegistry::CERegistry(std::string dataRoot) : dataRoot_(std::move(dataRoot)) {}

std::shared_ptr<CERegistry> CERegistry::Current() {
    std::lock_guard lock(classMutex);
    std::string root = kv::Paths::dataRoot();
    if (!instance || instance->dataRoot_ != root) {
        instance.reset(new CERegistry(root));
        instance->putFileInPlace();
    }
    return instance;
}

std::string CERegistry::registryPath() const {
    return kv::files::join(kv::Paths::documentsDirectory(), registryName());
}

void CERegistry::putFileInPlace() {
    try {
        std::string path = registryPath();
        if (kv::files::exists(path)) return;
        std::string seed = kv::Bundle::pathForResource("kelvad", "plist");
        auto content = seed.empty() ? std::nullopt : kv::files::read(seed);
        if (!content) throw kv::Exception("", "the seed registry kelvad.plist is not in the bundle");
        if (!kv::files::writeAtomically(path, *content)) {
            throw kv::Exception("", "the registry file " + path + " cannot be written");
        }
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + ", " + e.reason());
    }
}

std::optional<kv::Value> CERegistry::load() const {
    std::string path = registryPath();
    if (!kv::files::exists(path)) return std::nullopt;
    auto data = kv::files::read(path);
    if (!data) throw kv::Exception("RegistryFileRead", "the registry file cannot be read");
    kv::Value content = kv::plist::parse(*data);
    if (!content.isDictionary()) {
        throw kv::Exception("RegistryFileRead", "the registry file holds no dictionary");
    }
    return content;
}

kv::Value CERegistry::getRegistryKeyValueForKeyName(const std::string& key) {
    try {
        auto content = load();
        if (!content) return kv::Value();
        return (*content)[key];
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
        return kv::Value();
    }
}

void CERegistry::setRegistryKeyValue(const kv::Value& value, const std::string& key) {
    try {
        auto content = load();
        if (!content) return;
        kv::Dictionary& entries = content->mutableDictionary();
        if (value.isNone()) {
            entries.erase(key);
        } else {
            entries[key] = value;
        }
        if (!kv::plist::writeFileAtomically(registryPath(), *content)) {
            throw kv::Exception("RegistryFileWrite", "the registry file cannot be written");
        }
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
    }
}

bool CERegistry::isSwitchOn(const std::string& key, bool whenMissing) {
    kv::Value value = getRegistryKeyValueForKeyName(key);
    if (value.isNone()) return whenMissing;
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asReal() != 0;
    return false;
}
