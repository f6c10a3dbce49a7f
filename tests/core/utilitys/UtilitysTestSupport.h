#pragma once

#include <unicode/timezone.h>

#include <memory>
#include <string>

#include "platform/foundation/Localization.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

// A fresh app in a fixed time zone, with a language switch that also
// chooses the bundle's localisation table of that language.
class ValuesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        savedZone_.reset(icu::TimeZone::createDefault());
        useZone("UTC");
    }
    void TearDown() override {
        icu::TimeZone::setDefault(*savedZone_);
        AppTest::TearDown();
    }
    static void useZone(const char* id) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(id)));
    }
    // The app's setting and the preferred languages, as the next process
    // start would find them.
    static void useLanguage(const std::string& code) {
        auto& defaults = kv::UserDefaults::Current();
        defaults.setObject(kv::Localization::kApplicationLanguageKey, code);
        defaults.setObject(kv::Localization::kPreferredLanguagesKey, kv::Array{code});
        kv::Localization::Current().reload();
    }

private:
    std::unique_ptr<icu::TimeZone> savedZone_;
};

}  // namespace kvtest
