#include "src/Wapp/WALanguage.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Utilitys/CERegistry.h"

namespace {

constexpr const char* kRegisteredLanguageKey = "ApplicationLanguage";

// The language of preferences that were lost: the registry's copy, else the
// system's first language of the two the app speaks, else Persian.
bool isEnglishStillKnown() {
    const std::string registered = registeredInterfaceLanguage();
    if (!registered.empty()) return registered == "en";
    for (const auto& language : kv::UserDefaults::systemLanguages()) {
        if (language == "en" || language == "fa") return language == "en";
    }
    return false;
}

}  // namespace

std::string registeredInterfaceLanguage() {
    const auto value = CERegistry::Current()->getRegistryKeyValueForKeyName(kRegisteredLanguageKey);
    const std::string language = value.isText() ? value.asText() : "";
    return language == "en" || language == "fa" ? language : "";
}

void registerInterfaceLanguage(bool english) {
    // Written only when it changes (the registry skips a value it holds).
    CERegistry::Current()->setRegistryKeyValue(kv::Value(english ? "en" : "fa"), kRegisteredLanguageKey);
}

void setApplicationDefaultLanguageToPersian() {
    auto& defaults = kv::UserDefaults::Current();
    const auto stored = defaults.objectForKey(kv::Localization::kApplicationLanguageKey);
    const bool english =
        stored.isNone() && defaults.wasReset() ? isEnglishStillKnown() : stored.isText() && stored.asText() == "en";
    // Both are written to storage at once, in one write.
    defaults.setObjects({
        {kv::Localization::kApplicationLanguageKey, kv::Value(english ? "en" : "fa")},
        {kv::Localization::kPreferredLanguagesKey,
         english ? kv::Array{kv::Value("en"), kv::Value("fa")} : kv::Array{kv::Value("fa"), kv::Value("en")}},
    });
    registerInterfaceLanguage(english);
}
