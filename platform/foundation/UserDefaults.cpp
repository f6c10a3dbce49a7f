#include "platform/foundation/UserDefaults.h"

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

namespace kv {

UserDefaults& UserDefaults::Current() {
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::loadIfNeeded() {
    std::string path = Paths::preferencesFile();
    if (loaded_ && path == path_) return;
    path_ = path;
    loaded_ = true;
    reset_ = false;
    values_.clear();
    if (!files::exists(path)) return;
    if (auto v = plist::readFile(path); v && v->isDictionary()) {
        values_ = v->dictionary();
        return;
    }
    // The preferences hold only what the app writes again as it starts (the
    // language): a file that cannot be read is set aside, kept for a look,
    // and the app starts from none.
    const std::string aside = files::setAside(path);
    reset_ = true;
    resetNotice_ = true;
    logError("UserDefaults: the preferences file " + path + " cannot be read; " +
             (aside.empty() ? std::string("it cannot be set aside") : "set aside as " + aside));
}

void UserDefaults::save() {
    files::createPrivateDirectories(Paths::dataRoot());
    if (!plist::writeFileAtomically(path_, Value(values_))) {
        logError("UserDefaults: cannot write " + path_);
    }
}

Value UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

std::string UserDefaults::stringForKey(const std::string& key) {
    Value v = objectForKey(key);
    return v.asText();
}

bool UserDefaults::put(const std::string& key, const Value& value) {
    auto it = values_.find(key);
    if (value.isNone()) {
        if (it == values_.end()) return false;
        values_.erase(it);
        return true;
    }
    // The same kind too: a number stored as an integer stays no real.
    if (it != values_.end() && it->second.kind() == value.kind() && it->second == value) return false;
    values_[key] = value;
    return true;
}

void UserDefaults::setObject(const std::string& key, const Value& value) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    // Every write reaches the disk before it is done, which takes its time:
    // a start that sets what is stored already writes nothing.
    if (put(key, value)) save();
}

void UserDefaults::setObjects(const Dictionary& values) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    bool changed = false;
    for (const auto& [key, value] : values) changed = put(key, value) || changed;
    if (changed) save();
}

void UserDefaults::removeObject(const std::string& key) { setObject(key, Value()); }

void UserDefaults::reload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    resetNotice_ = false;
}

bool UserDefaults::wasReset() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return reset_;
}

bool UserDefaults::takeResetNotice() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    const bool notice = resetNotice_;
    resetNotice_ = false;
    return notice;
}

namespace {

// "en_GB.UTF-8@euro" and "en-GB" give "en"; "C", "POSIX" and "" give "".
std::string languageCodeOf(const std::string& locale) {
    size_t length = 0;
    while (length < locale.size() && std::isalpha(static_cast<unsigned char>(locale[length]))) ++length;
    std::string code = locale.substr(0, length);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool none = code == "c" || code == "posix";
    if (none) code.clear();
    return code;
}

}  // namespace

std::vector<std::string> UserDefaults::systemLanguages() {
    std::vector<std::string> languages;
    auto add = [&languages](const std::string& locale) {
        const std::string code = languageCodeOf(locale);
        if (code.empty()) return;
        for (const auto& known : languages) {
            if (known == code) return;
        }
        languages.push_back(code);
    };
    // LANGUAGE is a list ("fa:en_US:en"), the others one locale each.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string entry;
        for (const char* c = list;; ++c) {
            if (*c == ':' || *c == '\0') {
                add(entry);
                entry.clear();
                if (*c == '\0') break;
            } else {
                entry += *c;
            }
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name)) add(value);
    }
    return languages;
}

}  // namespace kv
