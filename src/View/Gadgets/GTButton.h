#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ActionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNView.h"
#include "src/View/VWMirroring.h"

// A button with a caption and an icon (layout "GTButton"), dressed with the
// system's chooser-button images. A tap sends touch-up-inside with the gadget
// as sender, to the action a layout's action line names. The icon leads the
// caption on the reading side: drawn left to right, the inside is mirrored in
// a right-to-left window.
class GTButton : public ZNView, public kv::ui::ActionSource {
public:
    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::Button>& btnButton() const { return btnButton_; }
    const std::shared_ptr<kv::ui::Label>& lblButton() const { return lblButton_; }
    const std::shared_ptr<kv::ui::ImageView>& imgButton() const { return imgButton_; }

    std::string Text() const;
    void setText(const std::string& text);
    // Shows the bundle image of that name; the name is not kept, so Icon
    // always reads none.
    std::optional<std::string> Icon() const { return std::nullopt; }
    void setIcon(const std::string& imageName);
    bool enabled() const;
    void setEnabled(bool enabled);

    void btnButton_Clicked(const kv::ObjectPtr& sender);

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

protected:
    void didMoveToWindow() override;

private:
    kv::ObjectPtr actionSender() override { return weak_from_this().lock(); }

    VWMirroring mirroring_;
    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::Button> btnButton_;
    std::shared_ptr<kv::ui::Label> lblButton_;
    std::shared_ptr<kv::ui::ImageView> imgButton_;
};
