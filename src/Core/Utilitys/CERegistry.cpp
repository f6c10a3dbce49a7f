#include "src/Core/Utilitys/CERegistry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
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

bool isSwitchValueOn(const kv::Value& value, bool whenMissing) {
    if (value.isNone()) return whenMissing;
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) return value.asReal() != 0;
    return false;
}

}  // namespace

bool CERegistry::copySeed() const {
    try {
        std::string path = registryPath();
        std::string seed = kv::Bundle::pathForResource("kelvad", "plist");
        auto content = seed.empty() ? std::nullopt : kv::files::read(seed);
        if (!content) throw kv::Exception("", "the seed registry kelvad.plist is not in the bundle");
        if (!kv::files::writeAtomically(path, *content)) {
            throw kv::Exception("", "the registry file " + path + " cannot be written");
        }
        return true;
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + ", " + e.reason());
        return false;
    }
}

void CERegistry::putFileInPlace() {
    try {
        if (!kv::files::exists(registryPath())) {
            copySeed();
            return;
        }
        // Without a server address every sign-in would fail, and the address
        // field may be hidden: the seed is the better start. With the field
        // hidden an address no sign-in can use is as good as none; one the
        // customer can see and mend stays theirs.
        auto content = load();
        if (!content) return;
        if (!holdsServerAddress(*content)) {
            recover("the registry file holds no server address");
        } else if (!isSwitchValueOn((*content)["ServerUrlVisible"], false) &&
                   !isUsableServerUrl((*content)["ServerUrl"].asText())) {
            recover("the registry file holds a server address no sign-in can use, and its field is hidden");
        }
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
    }
}

std::optional<kv::Value> CERegistry::recover(const std::string& damage) const {
    if (recovered_) throw kv::Exception("RegistryFileRead", damage);
    // Once: a seed that is damaged too is not replaced by itself again.
    recovered_ = true;
    // The settings in the file are lost either way; the seed at least lets
    // the app start and sign in. The old file stays beside it for a look.
    const std::string path = registryPath();
    const std::string aside = kv::files::setAside(path);
    if (aside.empty()) throw kv::Exception("RegistryFileRead", damage + "; it cannot be set aside");
    kv::logError("RegistryFileRead " + damage + "; set aside as " + aside + ", the seed registry takes its place");
    if (!copySeed()) return std::nullopt;
    resetNotice_ = true;
    std::optional<kv::Value> content;
    const std::string seedDamage = damageOf(kv::files::read(path), content);
    if (!seedDamage.empty()) throw kv::Exception("RegistryFileRead", "the seed: " + seedDamage);
    return content;
}

std::optional<kv::Value> CERegistry::load() const {
    const std::string path = registryPath();
    if (!kv::files::exists(path)) return std::nullopt;
    std::optional<kv::Value> content;
    const std::string damage = damageOf(kv::files::read(path), content);
    if (damage.empty()) return content;
    return recover(damage);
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

DTStorage CERegistry::setRegistryKeyValue(const kv::Value& value, const std::string& key, bool evenIfHeld) {
    try {
        auto content = load();
        // Without a file the write is dropped (the file is made only from the seed, at the next start).
        if (!content) return DTStorage::ReadOnly;
        kv::Dictionary& entries = content->mutableDictionary();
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
        if (!kv::plist::writeFileAtomically(registryPath(), *content)) {
            const int failure = errno;
            // A size limit refuses the file's growth as a full storage does.
            const bool full = failure == ENOSPC || failure == EDQUOT || failure == EFBIG;
            kv::logError(std::string("RegistryFileWrite the registry file cannot be written: ") +
                         (full ? "the storage is full" : "it is write-protected") + " (" + key + ")");
            return full ? DTStorage::Full : DTStorage::ReadOnly;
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
