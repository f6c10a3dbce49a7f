#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

// What the gadgets do alike when a screen's layout creates them: load their
// own layout with themselves as owner and put its container inside, and
// dress their buttons with the system's stretchable images.
struct GTGadgetLayout {
    // Loads the layout "name" into the gadget's outlets; adds `container`
    // (once the outlets are set, through the getter) and clears the gadget's
    // background. False (logged) when the layout cannot be loaded.
    template <class Gadget, class ContainerGetter>
    static bool load(Gadget& gadget, const std::string& name, ContainerGetter container) {
        if (!loadOutlets(gadget, name)) return false;
        if (auto view = container(gadget)) gadget.addSubview(view);
        gadget.setBackgroundColor(kv::ui::Color::clear());
        return true;
    }
    static bool loadOutlets(kv::ui::View& gadget, const std::string& name);

    // A gadget's inside is drawn for one width: `container` takes the
    // gadget's size, and each of `stretched` grows or shrinks by the
    // difference in width, so a gadget laid out narrower or wider keeps its
    // content (mirrored or not) inside itself.
    static void fitContainer(kv::ui::View& gadget, kv::ui::View& container,
                             std::initializer_list<std::shared_ptr<kv::ui::View>> stretched);

    // Normal and highlighted backgrounds, both stretched.
    static void dressButton(const std::shared_ptr<kv::ui::Button>& button, const std::string& normal,
                            const std::string& highlighted);
};
