#include "src/View/VWLayoutName.h"

#include <string_view>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

namespace {

// The tall variants that keep historical names instead of the name with "R".
constexpr std::pair<std::string_view, std::string_view> kTallNames[] = {
    {"WASignInViewPage", "WASignInViewPagR"},
    {"DGCardSecurityViewPage", "DGCardSecurityViewPagR"},
};

}  // namespace

std::string VWLayoutName::resolve(const std::string& name) {
    if (!kv::ui::Screen::Current().prefersTallLayouts()) return name;
    std::string tall = name + "R";
    for (const auto& [base, variant] : kTallNames) {
        if (name == base) tall = variant;
    }
    return kv::Bundle::pathForResource(tall, "layout").empty() ? name : tall;
}
