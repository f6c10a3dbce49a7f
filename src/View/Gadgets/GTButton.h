#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNView.h"
#include "src/View/VWMirroring.h"

// A button with a caption and an icon (layout "GTButton"), dressed with the
// system's chooser-button images; a tap runs OnClicked. The icon leads the
// caption on the reading side: drawn left to right, the inside is mirrored in
// a right-to-left window.
class GTButton : public ZNView {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<GTButton>&)>;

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
    const ClickHandler& OnClicked() const { return onClicked_; }
    void setOnClicked(ClickHandler handler) { onClicked_ = std::move(handler); }

    void btnButton_Clicked(const kv::ObjectPtr& sender);

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

protected:
    void didMoveToWindow() override;

private:
    VWMirroring mirroring_;
    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::Button> btnButton_;
    std::shared_ptr<kv::ui::Label> lblButton_;
    std::shared_ptr<kv::ui::ImageView> imgButton_;
    ClickHandler onClicked_;
};
