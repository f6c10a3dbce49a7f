#include "src/Core/Utilitys/CERegistry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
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

namespace {

// Why the registry's text cannot serve; "" when it can.
std::string damageOf(const std::optional<std::string>& data, std::optional<kv::Value>& content) {
    content.reset();
    if (!data) return "the registry file cannot be read";
    try {
        content = kv::plist::parse(*data);
    } catch (const kv::Exception& e) {
        content.reset();
        return "the registry file is " + e.reason();
    }
    if (!content->isDictionary()) {
        content.reset();
        return "the registry file holds no dictionary";
    }
    return "";
}

bool holdsServerAddress(const kv::Value& content) {
    const kv::Value& url = content["ServerUrl"];
    return url.isText() && url.asText().find_first_not_of(" \t\r\n") != std::string::npos;
}

// What keeps a file out after a failed write or rename.
DTStorage storageAfter(int failure) {
    // A size limit refuses the file's growth as a full storage does.
    return failure == ENOSPC || failure == EDQUOT || failure == EFBIG ? DTStorage::Full : DTStorage::ReadOnly;
}

const char* causeOf(DTStorage storage) {
    return storage == DTStorage::Full ? "the storage is full" : "it is write-protected";
}

bool isSwitchValueOn(const kv::Value& value, bool whenMissing) {
    if (value.isNone()) return whenMissing;
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asReal() != 0;
    return false;
}

}  // namespace

DTStorage CERegistry::copySeed(std::string& why) const {
    const std::string seed = kv::Bundle::pathForResource("kelvad", "plist");
    auto content = seed.empty() ? std::nullopt : kv::files::read(seed);
    if (!content) {
        why = "the seed registry kelvad.plist is not in the bundle";
        return DTStorage::ReadOnly;
    }
    const std::string path = registryPath();
    if (!kv::files::writeAtomically(path, *content)) {
        const DTStorage storage = storageAfter(errno);
        why = "the registry file " + path + " cannot be written: " + causeOf(storage);
        return storage;
    }
    return DTStorage::Writable;
}

std::optional<kv::Value> CERegistry::seedValues() {
    const std::string seed = kv::Bundle::pathForResource("kelvad", "plist");
    std::optional<kv::Value> content;
    if (seed.empty() || !damageOf(kv::files::read(seed), content).empty()) return std::nullopt;
    return content;
}

void CERegistry::removeLeftovers() const {
    // A write cut short (the app killed between the temporary file and its
    // rename) leaves "kelvad.plist.tmp<process id>" for good: no later write
    // of another process takes that name.
    const std::string prefix = registryName() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kv::Paths::documentsDirectory(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code removed;
        if (std::filesystem::remove(entry.path(), removed)) {
            kv::logInfo("RegistryFileLeftover " + name + " of a write cut short removed");
        }
    }
}

void CERegistry::putFileInPlace() {
    removeLeftovers();
    try {
        // Without a server address every sign-in would fail, and the address
        // field may be hidden: the seed is the better start. With the field
        // hidden an address no sign-in can use is as good as none; one the
        // customer can see and mend stays theirs.
        const Held held = load();
        if (!held.inFile || !held.content) return;
        const kv::Value& content = *held.content;
        if (!holdsServerAddress(content)) {
            damaged("the registry file holds no server address");
            replaceDamaged();
        } else if (!isSwitchValueOn(content["ServerUrlVisible"], false) &&
                   !isUsableServerUrl(content["ServerUrl"].asText())) {
            damaged("the registry file holds a server address no sign-in can use, and its field is hidden");
            replaceDamaged();
        }
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
    }
}

void CERegistry::damaged(const std::string& damage) const {
    // The settings in the file are lost from here on, whenever the seed can
    // be stored: the customer is told once.
    if (damage_.empty()) resetNotice_ = true;
    damage_ = damage;
}

CERegistry::Held CERegistry::seedServing(DTStorage why, const std::string& logged) const {
    if (!serving_) kv::logError(logged);
    serving_ = true;
    return Held{seedValues(), false, why};
}

CERegistry::Held CERegistry::replaceDamaged() const {
    // The old file stays beside the seed for a look. Where the seed cannot
    // be stored, it goes back where it was: nothing is lost, and the next
    // use tries again.
    const std::string path = registryPath();
    const std::string aside = kv::files::setAside(path);
    if (aside.empty()) {
        const DTStorage storage = storageAfter(errno);
        return seedServing(storage, "RegistryFileRead " + damage_ + "; it cannot be set aside now (" +
                                        causeOf(storage) + "): the seed's values serve until it can");
    }
    std::string why;
    if (const DTStorage stored = copySeed(why); stored != DTStorage::Writable) {
        std::error_code ec;
        std::filesystem::rename(aside, path, ec);
        if (ec) kv::logError("RegistryFileRead the damaged registry file stays at " + aside + ": " + ec.message());
        return seedServing(stored, "RegistryFileRead " + damage_ + "; the seed cannot take its place now (" + why +
                                       "): the seed's values serve until it can");
    }
    kv::logError("RegistryFileRead " + damage_ + "; set aside as " + aside + ", the seed registry takes its place");
    damage_.clear();
    serving_ = false;
    std::optional<kv::Value> content;
    const std::string seedDamage = damageOf(kv::files::read(path), content);
    if (!seedDamage.empty()) {
        // Once: a seed that is damaged too is not replaced by itself again.
        seedDamaged_ = true;
        throw kv::Exception("RegistryFileRead", "the seed: " + seedDamage);
    }
    return Held{content, true, DTStorage::Writable};
}

CERegistry::Held CERegistry::load() const {
    const std::string path = registryPath();
    if (!kv::files::exists(path)) {
        // Gone (deleted, or set aside and not put back): the seed takes its
        // place as it does at the start.
        damage_.clear();
        std::string why;
        if (const DTStorage stored = copySeed(why); stored != DTStorage::Writable) {
            return seedServing(stored, ", " + why);
        }
    }
    if (damage_.empty()) {
        std::optional<kv::Value> content;
        const std::string damage = damageOf(kv::files::read(path), content);
        if (damage.empty()) {
            serving_ = false;
            return Held{content, true, DTStorage::Writable};
        }
        if (seedDamaged_) throw kv::Exception("RegistryFileRead", damage);
        damaged(damage);
    }
    return replaceDamaged();
}

kv::Value CERegistry::getRegistryKeyValueForKeyName(const std::string& key) {
    try {
        const Held held = load();
        if (!held.content) return kv::Value();
        return (*held.content)[key];
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
        return kv::Value();
    }
}

DTStorage CERegistry::setRegistryKeyValue(const kv::Value& value, const std::string& key, bool evenIfHeld) {
    try {
        Held registry = load();
        // The seed's values are not the file: a write the file cannot take
        // is not kept, and its caller hears why.
        if (!registry.inFile) {
            kv::logError(std::string("RegistryFileWrite no registry file can be had: ") + causeOf(registry.storage) +
                         " (" + key + ")");
            return registry.storage;
        }
        kv::Dictionary& entries = registry.content->mutableDictionary();
        // A value the file already holds is not written again: each write
        // syncs the file and its folder, which a sign-in would wait for.
        const auto held = entries.find(key);
        if (!evenIfHeld &&
            (value.isNone() ? held == entries.end()
                            : held != entries.end() && held->second.kind() == value.kind() && held->second == value))
            return DTStorage::Writable;
        if (value.isNone()) {
            entries.erase(key);
        } else {
            entries[key] = value;
        }
        if (!kv::plist::writeFileAtomically(registryPath(), *registry.content)) {
            const DTStorage storage = storageAfter(errno);
            kv::logError(std::string("RegistryFileWrite the registry file cannot be written: ") + causeOf(storage) +
                         " (" + key + ")");
            return storage;
        }
        return DTStorage::Writable;
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
        return DTStorage::ReadOnly;
    }
}

bool CERegistry::isSwitchOn(const std::string& key, bool whenMissing) {
    return isSwitchValueOn(getRegistryKeyValueForKeyName(key), whenMissing);
}

bool CERegistry::isUsableServerUrl(const std::string& url) {
    std::string lowered = url;
    for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (unsigned char c : lowered) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '.' || c == '/' || c == '-';
        if (!allowed) return false;
    }
    for (const std::string scheme : {"http://", "https://"}) {
        if (lowered.rfind(scheme, 0) != 0) continue;
        // A host must follow, before the port or the path.
        const std::string rest = lowered.substr(scheme.size());
        const std::string host = rest.substr(0, rest.find_first_of(":/"));
        return std::any_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    }
    return false;
}

bool CERegistry::takeResetNotice(bool resetEarlier) {
    const bool notice = resetNotice_ || (resetEarlier && !resetTold_);
    resetNotice_ = false;
    if (notice) resetTold_ = true;
    return notice;
}
