/*
 * Implements the gadgets' shared layout steps: loading a named layout with the gadget as owner,
 * fitting the loaded container to the gadget, and setting a button's two stretched backgrounds.
 */
#include "src/View/Gadgets/GTGadgetLayout.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "plavet/Extenders/UIImageExtender.h"

bool GTGadgetLayout::loadOutlets(kv::ui::View& gadget, const std::string& name) {
    // Passing the gadget as owner is what fills its outlets from the layout.
    auto loaded = kv::ui::LayoutLoader::loadNamed(name, gadget.self());
    if (!loaded.ok()) {
        kv::logError(name + ": " + loaded.error);
        return false;
    }
    return true;
}

void GTGadgetLayout::fitContainer(kv::ui::View& gadget, kv::ui::View& container,
                                  std::initializer_list<std::shared_ptr<kv::ui::View>> stretched) {
    // Measured before the container is resized. At gadget width 300 and container width 280 every
    // stretched view gains 20, and a shrink never takes a width below zero.
    const double grow = gadget.frame().width() - container.frame().width();
    container.setFrame({0, 0, gadget.frame().width(), gadget.frame().height()});
    if (grow == 0) return;
    for (const auto& inner : stretched) {
        if (!inner) continue;
        auto at = inner->frame();
        at.size.width = std::max(0.0, at.size.width + grow);
        inner->setFrame(at);
    }
}

void GTGadgetLayout::dressButton(const std::shared_ptr<kv::ui::Button>& button, const std::string& normal,
                                 const std::string& highlighted) {
    if (!button) return;
    button->setBackgroundImage(UIImageExtender::stretchableNamed(normal), kv::ui::ControlStateNormal);
    button->setBackgroundImage(UIImageExtender::stretchableNamed(highlighted), kv::ui::ControlStateHighlighted);
}
