// The bundle's layouts: a button background drawn at another size than its
// picture's stretches only its middle, so its rounded ends keep their shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "tests/support/TestSupport.h"

namespace {

class LayoutImagesTest : public kvtest::AppTest {};

void eachView(const kv::ui::ViewPtr& view, const std::function<void(const kv::ui::View&)>& visit) {
    if (!view) return;
    visit(*view);
    for (const auto& sub : view->subviews()) eachView(sub, visit);
}

}  // namespace

TEST_F(LayoutImagesTest, ButtonBackgroundsDrawnAtAnotherSizeKeepTheirCaps) {
    const auto folder = std::filesystem::path(kv::Paths::bundleDirectory()) / "layouts";
    size_t backgrounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".layout") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto loaded = kv::ui::LayoutLoader::loadNamed(name);
        if (!loaded.ok()) {
            // Gadgets and screens are loaded by an object of their class (a
            // tall variant by the class of the plain name; the chooser's two
            // kinds by the chooser); a screen of the platform's own kind (the
            // help screen) is made in code only, and is left out here.
            std::string owner = name;
            auto& classes = kv::ui::ClassRegistry::Current();
            if (!classes.make(owner) && owner.back() == 'R') owner.pop_back();
            if (owner.rfind("VWLV", 0) == 0) owner = "VWListViewController";
            auto made = classes.make(owner);
            if (!made) continue;
            loaded = kv::ui::LayoutLoader::loadNamed(name, made);
        }
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        for (const auto& object : loaded.objects) {
            eachView(std::dynamic_pointer_cast<kv::ui::View>(object), [&](const kv::ui::View& view) {
                auto* button = dynamic_cast<const kv::ui::Button*>(&view);
                if (!button) return;
                for (unsigned state : {kv::ui::ControlStateNormal, kv::ui::ControlStateHighlighted}) {
                    const auto image = button->backgroundImageForState(state);
                    if (!image) continue;
                    ++backgrounds;
                    if (image->size() == button->frame().size) continue;
                    EXPECT_TRUE(image->isStretchable()) << image->name() << " on a button of "
                                                        << button->frame().width() << " x " << button->frame().height();
                }
            });
        }
    }
    EXPECT_GE(backgrounds, 8u);
}
