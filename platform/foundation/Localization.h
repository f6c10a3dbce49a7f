#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kv {

// The interface texts: the one place every layer asks for a text by key.
//
// Each language has one table in the bundle, an XML property list (a
// dictionary from key to text) named "Localizable-<language>.plist"
// ("Localizable-fa.plist", "Localizable-en.plist").
//
// Two user defaults name a language; they are kept apart on purpose:
// - "AppleLanguages" (kPreferredLanguagesKey), the ordered list of preferred
//   languages, chooses the tables: its first entry is read when the first
//   text is asked for, and holds for the rest of the process. The shell
//   rewrites it from the app's setting at process start (and when a pending
//   language change becomes effective), so a new language shows in the next
//   process. Persian ("fa") when it is missing.
// - "ApplicationLanguage" (kApplicationLanguageKey), the app's language
//   setting: "en" or "fa", written by the language switch of the screens.
//   It chooses no table by itself. Read as a number, 1 is English ("en")
//   and any other value, a missing one included, Persian.
class Localization {
public:
    static constexpr const char* kPreferredLanguagesKey = "AppleLanguages";
    static constexpr const char* kApplicationLanguageKey = "ApplicationLanguage";

    static Localization& Current();

    // The text of `key`; the key itself when the table lacks it.
    std::string localizedString(const std::string& key);
    // The language whose table is in use: "fa" when nothing is stored.
    std::string language();
    // Reads the language and its table again (a new process would; tests).
    void reload();
    // The first of the preferred languages as stored now; "fa" when none is.
    // The tables and the bundle's localised resources follow it.
    static std::string preferredLanguage();

private:
    void loadIfNeeded();

    std::mutex mutex_;
    bool loaded_ = false;
    std::string language_;
    std::map<std::string, std::string> table_;
};

// Shorthand for Localization::Current().localizedString(key).
std::string localizedString(const std::string& key);

}  // namespace kv
