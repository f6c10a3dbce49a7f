#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ActionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNValidatable.h"
#include "plavet/UI/ZNView.h"
#include "src/Core/Utilitys/CETitleValue.h"

// A button that shows the item picked for it (layout "GTChooser"). A tap
// sends touch-up-inside with the chooser as sender, to the action a layout's
// action line names; with it the screen opens the modal chooser and hands
// the picked item back through setCoeur. Its Value is the item's value as
// text, so an empty-value validator fails until something is picked.
class GTChooser : public ZNView, public kv::ui::ActionSource, public ZNValidatable {
public:
    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::Button>& btnButton() const { return btnButton_; }
    const std::shared_ptr<kv::ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<kv::ui::ImageView>& imgImage() const { return imgImage_; }

    const CETitleValuePtr& Coeur() const { return coeur_; }
    // Shows the item's title; in a Persian interface with Persian digits, in bold.
    void setCoeur(const CETitleValuePtr& item);
    std::string Title() const;
    void setTitle(const std::string& title);
    kv::ui::ImagePtr Image() const;
    void setImage(kv::ui::ImagePtr image);

    void btnButton_Clicked(const kv::ObjectPtr& sender);

    // --- ZNValidatable: validatable even when hidden.
    bool focus() override;
    bool isValidatable() const override { return true; }
    std::optional<std::string> Value() const override;

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

private:
    kv::ObjectPtr actionSender() override { return weak_from_this().lock(); }

    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::Button> btnButton_;
    std::shared_ptr<kv::ui::Label> lblTitle_;
    std::shared_ptr<kv::ui::ImageView> imgImage_;
    CETitleValuePtr coeur_;
};
