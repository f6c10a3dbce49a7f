#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kv::ui {

// The interface texts in the process's language. Each language has one
// table in the bundle, an XML property list (a dictionary from key to text)
// named "Localizable-<language>.plist" ("Localizable-fa.plist",
// "Localizable-en.plist"). The language is the first entry of the user
// default "AppleLanguages", read when the first text is asked for; a new
// language takes effect in a new process (or after reload()).
class Localization {
public:
    static Localization& Current();

    // The text of `key`; the key itself when the table lacks it.
    std::string localizedString(const std::string& key);
    // "fa" when nothing is stored.
    std::string language();
    // Reads the language and its table again.
    void reload();

private:
    void loadIfNeeded();

    std::mutex mutex_;
    bool loaded_ = false;
    std::string language_;
    std::map<std::string, std::string> table_;
};

// Shorthand for Localization::Current().localizedString(key).
std::string localizedString(const std::string& key);

}  // namespace kv::ui
