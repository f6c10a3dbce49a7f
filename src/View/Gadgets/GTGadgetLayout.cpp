#include "src/View/Gadgets/GTGadgetLayout.h"

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "plavet/Extenders/UIImageExtender.h"

bool GTGadgetLayout::loadOutlets(kv::ui::View& gadget, const std::string& name) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(name, gadget.self());
    if (!loaded.ok()) {
        kv::logError(name + ": " + loaded.error);
        return false;
    }
    return true;
}

void GTGadgetLayout::dressButton(const std::shared_ptr<kv::ui::Button>& button, const std::string& normal,
                                 const std::string& highlighted) {
    if (!button) return;
    button->setBackgroundImage(UIImageExtender::stretchableNamed(normal), kv::ui::ControlStateNormal);
    button->setBackgroundImage(UIImageExtender::stretchableNamed(highlighted), kv::ui::ControlStateHighlighted);
}
