#include "src/Wapp/WALanguage.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/UserDefaults.h"

void setApplicationDefaultLanguageToPersian() {
    auto& defaults = kv::UserDefaults::Current();
    const bool english = defaults.stringForKey(kv::Localization::kApplicationLanguageKey) == "en";
    // Both are written to storage at once, in one write.
    defaults.setObjects({
        {kv::Localization::kApplicationLanguageKey, kv::Value(english ? "en" : "fa")},
        {kv::Localization::kPreferredLanguagesKey,
         english ? kv::Array{kv::Value("en"), kv::Value("fa")} : kv::Array{kv::Value("fa"), kv::Value("en")}},
    });
}
