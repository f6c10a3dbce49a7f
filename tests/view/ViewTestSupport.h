#pragma once

// The view framework's test fixture: a fresh app in Persian or English on a
// tall 320x568 @2x screen with a key window, the interface texts from the
// bundle's tables, and helpers to load the tests' own layouts and to write
// the PNGs of a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Snapshot.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace viewtest {

// "fa" or "en": the interface language as the shell stores it, with the
// texts of that language loaded.
inline void storeLanguage(const std::string& language) {
    auto& defaults = kv::UserDefaults::Current();
    defaults.setObject("ApplicationLanguage", kv::Value(language));
    defaults.setObject("AppleLanguages", kv::Array{kv::Value(language)});
    kv::Localization::Current().reload();
}

// Whether the label shows its whole text, set as the painter sets it
// (smaller down to its minimum size, on as many lines as it allows).
inline bool showsWhole(const kv::ui::Label& label) {
    kv::render::TextPainter painter;
    kv::render::TextStyle style;
    style.font = label.font();
    style.lines = label.numberOfLines();
    style.rightToLeft = label.isRightToLeft(label.text());
    const auto set = painter.fitted(label.text(), label.bounds(), style, label.minimumFontSize());
    return !painter.isCut(label.text(), set.font, label.bounds().width(), label.bounds().height(), set.lines,
                          set.rightToLeft);
}

// The toolkit's process-wide state as a test leaves it: no focus, no
// keyboard, no alerts or sheets, no key window, no observers, the screen's
// own metrics and no cached images.
inline void resetToolkit() {
    if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
    kv::RunLoop::Current().runUntilIdle();
    kv::ui::Keyboard::Current().reset();
    kv::ui::ButtonPanel::removeAllPanels();
    kv::ui::Window::clearKeyWindow();
    kv::ui::NotificationCenter::Current().removeAll();
    kv::ui::Screen::Current().resetMetrics();
    kv::ui::Image::clearCache();
}

// Texts of the tests' own demo screens: Persian, then English.
using Texts = std::map<std::string, std::pair<std::string, std::string>>;

class ViewTest : public kvtest::AppTest {
public:
    static std::string tr(const Texts& texts, const std::string& key, bool persian) {
        auto it = texts.find(key);
        if (it == texts.end()) return key;
        return persian ? it->second.first : it->second.second;
    }

    // A layout of tests/view/layouts, instantiated with the owner.
    static kv::ui::LayoutResult loadTestLayout(const std::string& name, const kv::ObjectPtr& owner = nullptr) {
        const auto path = std::filesystem::path(kvtest::testsDirectory()) / "view" / "layouts" / (name + ".layout");
        auto text = kv::files::read(path.string());
        if (!text) return {{}, {}, name + ".layout: missing"};
        std::string error;
        auto layout = kv::ui::Layout::parse(*text, name, &error);
        if (!layout) return {{}, {}, error};
        return layout->instantiate(owner);
    }

protected:
    void SetUp() override {
        AppTest::SetUp();
        setLanguage("fa");
        kv::ui::Screen::Current().setMetrics(2.0, {320, 568});
        kv::ui::Image::clearCache();
        kv::ui::LayoutLoader::clearCache();
        window = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
        window->makeKeyAndVisible();
        // As the shell does once at the root: the interface language's direction.
        window->setTextDirection(persian ? kv::ui::TextDirection::RightToLeft : kv::ui::TextDirection::LeftToRight);
    }
    void TearDown() override {
        resetToolkit();
        kv::ui::Application::Current().reset();
        window.reset();
        AppTest::TearDown();
    }

    // "fa" or "en": the interface language as the shell stores it, and the
    // texts of that language.
    void setLanguage(const std::string& language) {
        persian = language != "en";
        storeLanguage(language);
        if (window)
            window->setTextDirection(persian ? kv::ui::TextDirection::RightToLeft : kv::ui::TextDirection::LeftToRight);
    }
    std::string language() const { return persian ? "fa" : "en"; }

    // Writes the key window to "<what>-<language>.png" in the test output folder.
    std::string shoot(const std::string& what) {
        std::string path = kv::render::Snapshot::write("view-" + what + "-" + language());
        EXPECT_FALSE(path.empty());
        return path;
    }

    bool persian = true;
    std::shared_ptr<kv::ui::Window> window;
};

}  // namespace viewtest
