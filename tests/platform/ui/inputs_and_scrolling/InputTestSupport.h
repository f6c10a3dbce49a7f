#pragma once

// What the tests of this folder share. They cover the toolkit's input and
// scrolling views: the keyboard, text fields, pickers and segmented controls,
// scroll views with their page indicator, table views, the web view, and the
// properties these views take from layout files.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace inputtest {

// A fresh app with no focus and a keyboard that has announced nothing.
class InputTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        kvtest::AppTest::SetUp();
        dropFocus();
        kv::ui::Keyboard::Current().reset();
    }
    void TearDown() override {
        dropFocus();
        kv::ui::Keyboard::Current().reset();
        kv::ui::Window::clearKeyWindow();
        kvtest::AppTest::TearDown();
    }
    static void dropFocus() {
        if (auto focus = kv::ui::View::currentFirstResponder()) focus->endEditing(true);
    }
    // A visible window of the phone's size.
    static std::shared_ptr<kv::ui::Window> makeWindow() {
        auto window = std::make_shared<kv::ui::Window>(kv::ui::Rect{0, 0, 320, 480});
        window->makeKeyAndVisible();
        return window;
    }
};

// Collects what happened, in order.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
    void clear() { lines.clear(); }
};

}  // namespace inputtest
