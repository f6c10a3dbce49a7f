#include "src/View/VWLayoutName.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

std::string VWLayoutName::resolve(const std::string& name) {
    if (!kv::ui::Screen::Current().prefersTallLayouts()) return name;
    const std::string tall = name + "R";
    return kv::Bundle::pathForResource(tall, "layout").empty() ? name : tall;
}
