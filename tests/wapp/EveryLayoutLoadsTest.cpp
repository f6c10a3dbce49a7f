// Every layout of the bundle, in both variants, loads as the app loads it:
// its classes and the owner's from the class registry, every outlet and action
// known, and every button, gadget button and menu entry with its action line.
// A layout the app's screens never reach on this test's screen size (the
// ordinary variant on a tall screen, or the other way round) is held to the
// same rules here, so a line lost from one variant cannot go unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/ui/ActionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEMenuPage.h"
#include "tests/support/TestSupport.h"

namespace {

class EveryLayoutLoadsTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        kv::ui::LayoutLoader::clearCache();
    }
    void TearDown() override {
        kv::ui::Screen::Current().resetMetrics();
        kv::ui::LayoutLoader::clearCache();
        AppTest::TearDown();
    }
};

// Reads a menu page's entries through its own table (the rows are the page's
// protected business; their outlets name the buttons the layout must give).
struct MenuRows : WEMenuPage {
    static std::vector<std::string> outletsOf(const WEMenuPage& page) {
        constexpr auto count = &MenuRows::rowCount;
        constexpr auto row = &MenuRows::rowAt;
        std::vector<std::string> outlets;
        for (size_t i = 0; i < (page.*count)(); ++i) outlets.emplace_back((page.*row)(i).outlet);
        return outlets;
    }
};

// The layouts whose owner is not a class of the layout's own name: the list
// chooser's two kinds, and the help screen, which the app makes in code only.
kv::ObjectPtr ownerFor(const std::string& plainName) {
    if (plainName == "VWLVComboBoxController" || plainName == "VWLVListOnlyController")
        return kv::ui::ClassRegistry::Current().make("VWListViewController");
    if (plainName == "WAHelperViewController") return std::make_shared<WAHelperViewController>();
    return kv::ui::ClassRegistry::Current().make(plainName);
}

void eachView(const kv::ui::ViewPtr& view, const std::function<void(const kv::ui::ViewPtr&)>& visit) {
    if (!view) return;
    visit(view);
    for (const auto& sub : view->subviews()) eachView(sub, visit);
}

// What a tap reaches: a plain button or a gadget that wraps one.
bool isTappable(const kv::ui::ViewPtr& view) {
    return std::dynamic_pointer_cast<kv::ui::Button>(view) || std::dynamic_pointer_cast<GTButton>(view) ||
           std::dynamic_pointer_cast<GTChooser>(view) || std::dynamic_pointer_cast<GTDatePicker>(view);
}

std::string describe(const kv::ui::ViewPtr& view) {
    std::string path = view->className();
    for (auto up = view->superview(); up; up = up->superview()) path = up->className() + " > " + path;
    return path;
}

// The faults of one layout file: a load error, or a button or menu entry that
// a tap would not reach anything through.
std::vector<std::string> faultsOf(const std::string& file, const std::string& plainName) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(file);
    if (!loaded.ok() && loaded.error.find("needs an owner") != std::string::npos) {
        auto owner = ownerFor(plainName);
        if (!owner) return {"no class makes the owner " + plainName};
        loaded = kv::ui::LayoutLoader::loadNamed(file, owner);
    }
    if (!loaded.ok()) return {loaded.error};
    std::vector<std::string> faults;
    for (const auto& object : loaded.objects) {
        auto root = std::dynamic_pointer_cast<kv::ui::View>(object);
        eachView(root, [&](const kv::ui::ViewPtr& view) {
            if (!isTappable(view)) return;
            auto source = std::dynamic_pointer_cast<kv::ui::ActionSource>(view);
            if (!source || !source->hasActionsForEvents(kv::ui::ControlEventTouchUpInside))
                faults.push_back("a button without its action line: " + describe(view));
        });
        if (auto menu = std::dynamic_pointer_cast<WEMenuPage>(object)) {
            for (const auto& outlet : MenuRows::outletsOf(*menu)) {
                auto button = menu->button(outlet);
                if (!button) faults.push_back("menu entry " + outlet + " has no button");
                else if (!button->hasActionsForEvents(kv::ui::ControlEventTouchUpInside))
                    faults.push_back("menu entry " + outlet + " has no action line");
            }
        }
    }
    return faults;
}

}  // namespace

TEST_F(EveryLayoutLoadsTest, BothVariantsLoadWithEveryButtonConnected) {
    const auto folder = std::filesystem::path(kv::Paths::bundleDirectory()) / "layouts";
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".layout") files.insert(entry.path().stem().string());
    }
    ASSERT_GE(files.size(), 40u);

    // Each ordinary layout and the tall variant the app picks for it on a tall screen.
    kv::ui::Screen::Current().setMetrics(2.0, {320, 568});
    ASSERT_TRUE(kv::ui::Screen::Current().prefersTallLayouts());
    std::map<std::string, std::string> plainOf;  // file -> the ordinary layout's name
    for (const auto& name : files) {
        const std::string tall = VWLayoutName::resolve(name);
        if (tall == name) continue;
        plainOf[name] = name;
        plainOf[tall] = name;
    }
    for (const auto& name : files) {
        if (plainOf.count(name)) continue;
        // A layout without a tall variant; a file that looks like one but no
        // ordinary layout resolves to it is never loaded by the app.
        const bool looksTall = name.back() == 'R' && files.count(name.substr(0, name.size() - 1));
        EXPECT_FALSE(looksTall) << name << " is a tall variant the app never picks";
        plainOf[name] = name;
    }
    size_t tallVariants = 0;
    for (const auto& [file, plain] : plainOf) {
        if (file != plain) ++tallVariants;
    }
    EXPECT_GE(tallVariants, 30u);

    for (const auto& [file, plain] : plainOf) {
        SCOPED_TRACE(file);
        for (const auto& fault : faultsOf(file, plain)) ADD_FAILURE() << file << ": " << fault;
    }
}
