#pragma once

#include <unicode/timezone.h>

#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

// A fresh app in a fixed time zone, with a language switch and a small
// localisation table that answers per language.
class ValuesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        savedZone_.reset(icu::TimeZone::createDefault());
        useZone("UTC");
        CELocalizedText::setLookup([](const std::string& key) -> std::optional<std::string> {
            if (key != "NullValueRequiresUpdate") return std::nullopt;
            return kv::UserDefaults::Current().stringForKey("ApplicationLanguage") == "en"
                       ? "Needs update"
                       : "نیاز به بروزرسانی";
        });
    }
    void TearDown() override {
        CELocalizedText::setLookup(nullptr);
        icu::TimeZone::setDefault(*savedZone_);
        AppTest::TearDown();
    }
    static void useZone(const char* id) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(id)));
    }
    static void useLanguage(const std::string& code) {
        kv::UserDefaults::Current().setObject("ApplicationLanguage", code);
    }

private:
    std::unique_ptr<icu::TimeZone> savedZone_;
};

}  // namespace kvtest
