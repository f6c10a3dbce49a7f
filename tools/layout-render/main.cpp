// Renders a layout file to PNG as a screen would show it, for building and
// checking the screens' layouts:
//
//   kv_layout_render --layout NAME|FILE [--owner CLASS] [--lang fa|en]
//                    [--screen tall|short] --out FILE.png
//
// NAME is a layout of the bundle (its tall "R" variant is taken on a tall
// screen when there is one); FILE is a path to a ".layout" file. CLASS is a
// class of the registry (a screen base such as VWFormViewController, a
// page, a gadget) made as the file's owner; without it the file is loaded
// without an owner. A controller owner takes the loaded view as its own and
// gets viewDidLoad, so the bases decorate it as on the phone. Texts that are
// keys of the language's table show as their texts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/View/VWLayoutName.h"

namespace {

struct Options {
    std::string layout;
    std::string owner;
    std::string language = "fa";
    bool tall = true;
    std::string out;
};

int usage(const char* why) {
    std::fprintf(stderr,
                 "kv_layout_render: %s\n"
                 "usage: kv_layout_render --layout NAME|FILE [--owner CLASS] [--lang fa|en] "
                 "[--screen tall|short] --out FILE.png\n",
                 why);
    return 2;
}

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "missing value for " + arg;
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--layout") o.layout = value;
        else if (arg == "--owner") o.owner = value;
        else if (arg == "--lang") o.language = value;
        else if (arg == "--screen") o.tall = value != "short";
        else if (arg == "--out") o.out = value;
        else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (o.layout.empty() || o.out.empty()) error = "--layout and --out are needed";
    else if (o.language != "fa" && o.language != "en") error = "--lang is fa or en";
    return error.empty();
}

// Texts written as keys become the language's texts; alignment follows the language.
void localise(kv::ui::View& view, bool persian) {
    const auto side = persian ? kv::ui::TextAlignment::Right : kv::ui::TextAlignment::Left;
    if (auto* label = dynamic_cast<kv::ui::Label*>(&view)) {
        label->setText(kv::localizedString(label->text()));
        if (label->textAlignment() != kv::ui::TextAlignment::Center) label->setTextAlignment(side);
    } else if (auto* button = dynamic_cast<kv::ui::Button*>(&view)) {
        const auto title = button->titleForState(kv::ui::ControlStateNormal);
        if (!title.empty()) button->setTitle(kv::localizedString(title));
    } else if (auto* field = dynamic_cast<kv::ui::TextField*>(&view)) {
        if (!field->placeholder().empty()) field->setPlaceholder(kv::localizedString(field->placeholder()));
        field->setTextAlignment(side);
    }
    for (auto& sub : view.subviews()) localise(*sub, persian);
}

kv::ui::LayoutResult load(const Options& o, const kv::ObjectPtr& owner) {
    if (o.layout.find('/') == std::string::npos && o.layout.find(".layout") == std::string::npos)
        return kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve(o.layout), owner);
    auto text = kv::files::read(o.layout);
    if (!text) return {{}, {}, o.layout + ": cannot read the file"};
    std::string error;
    auto layout = kv::ui::Layout::parse(*text, std::filesystem::path(o.layout).filename().string(), &error);
    if (!layout) return {{}, {}, error};
    return layout->instantiate(owner);
}

// A data folder of its own, so the language set here touches no user's settings.
struct ScratchDataRoot {
    std::filesystem::path path;
    ScratchDataRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-layout-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        if (!path.empty()) kv::Paths::setDataRoot(path.string());
    }
    ~ScratchDataRoot() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) return usage(error.c_str());

    ScratchDataRoot scratch;
    auto& defaults = kv::UserDefaults::Current();
    defaults.reload();
    defaults.setObject(kv::Localization::kApplicationLanguageKey, kv::Value(o.language));
    defaults.setObject(kv::Localization::kPreferredLanguagesKey, kv::Array{kv::Value(o.language)});
    kv::Localization::Current().reload();
    kv::ui::Screen::Current().setMetrics(2.0, {320, o.tall ? 568.0 : 480.0});

    kv::ObjectPtr owner;
    if (!o.owner.empty()) {
        owner = kv::ui::ClassRegistry::Current().make(o.owner);
        if (!owner) return usage(("no class named " + o.owner).c_str());
    }
    auto loaded = load(o, owner);
    if (!loaded.ok()) {
        std::fprintf(stderr, "kv_layout_render: %s\n", loaded.error.c_str());
        return 1;
    }
    auto controller = std::dynamic_pointer_cast<kv::ui::ViewController>(owner);
    kv::ui::ViewPtr root;
    if (controller) root = std::dynamic_pointer_cast<kv::ui::View>(controller->connectedOutlet("view"));
    if (!root) root = loaded.objectAt<kv::ui::View>(0);
    if (!root) {
        std::fprintf(stderr, "kv_layout_render: object 0 of the layout is not a view\n");
        return 1;
    }
    const bool persian = o.language == "fa";
    auto window = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
    window->makeKeyAndVisible();
    window->setTextDirection(persian ? kv::ui::TextDirection::RightToLeft : kv::ui::TextDirection::LeftToRight);
    // A page-coloured backdrop, so a gadget's or a page's transparent layout shows.
    const auto frame = kv::ui::Screen::Current().applicationFrame();
    auto backdrop = std::make_shared<kv::ui::View>(frame);
    backdrop->setBackgroundColor(kv::ui::Color::rgb(0xF4, 0xF6, 0xF8));
    window->addSubview(backdrop);
    root->setFrame({0, 0, root->frame().width(), root->frame().height()});
    backdrop->addSubview(root);
    localise(*root, persian);
    if (controller) {
        controller->setView(root);
        controller->viewDidLoad();
    }
    kv::RunLoop::Current().runUntilIdle();
    if (!kv::render::Renderer::Current().writePNG(*window, kv::ui::Screen::Current().scale(), o.out)) {
        std::fprintf(stderr, "kv_layout_render: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::printf("%s\n", o.out.c_str());
    return 0;
}
