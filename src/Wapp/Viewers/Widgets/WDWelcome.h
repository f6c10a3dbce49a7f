#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "plavet/UI/ZNView.h"

// The welcome widget: placed by a layout, it loads its own layout
// "WDWelcome" and shows when the customer signed in before this sign-in, as
// the bank reported it.
class WDWelcome : public ZNView {
public:
    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::Label>& lblLabel() const { return lblLabel_; }
    const std::shared_ptr<kv::ui::Label>& lblCaption() const { return lblCaption_; }

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::Label> lblLabel_;
    std::shared_ptr<kv::ui::Label> lblCaption_;
};
