/*
 * Holds the header view of one group in a grouped list: the group's title and index, and the
 * container, label and toggle button that make it up. It has no behaviour of its own. Callers fill
 * each field through its setter.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// A group's header view of a grouped list (title, a toggle button and the
// group's index); a plain holder of its views.
class VWExpandableGroupView : public kv::ui::View {
public:
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    uint32_t Index() const { return index_; }
    void setIndex(uint32_t index) { index_ = index; }
    const std::shared_ptr<kv::ui::View>& Container() const { return container_; }
    void setContainer(const std::shared_ptr<kv::ui::View>& view) { container_ = view; }
    const std::shared_ptr<kv::ui::Label>& Labeler() const { return labeler_; }
    void setLabeler(const std::shared_ptr<kv::ui::Label>& label) { labeler_ = label; }
    const std::shared_ptr<kv::ui::Button>& Toggler() const { return toggler_; }
    void setToggler(const std::shared_ptr<kv::ui::Button>& button) { toggler_ = button; }

private:
    std::string title_;
    // Zero until setIndex is called.
    uint32_t index_ = 0;
    std::shared_ptr<kv::ui::View> container_;
    std::shared_ptr<kv::ui::Label> labeler_;
    std::shared_ptr<kv::ui::Button> toggler_;
};
