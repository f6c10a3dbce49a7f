#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace kv::ui {

// The direct subviews of `view` that are of kind T (T or a subclass), in
// subview order; their own subviews are not searched.
template <class T>
std::vector<std::shared_ptr<T>> subviewsOfType(const View& view) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& sub : view.subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(sub)) out.push_back(std::move(typed));
    return out;
}

}  // namespace kv::ui
