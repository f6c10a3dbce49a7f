#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/ActionSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNValidatable.h"
#include "plavet/UI/ZNView.h"

// A button that shows a date (layout "GTDatePicker"). A tap sends
// touch-up-inside with the picker as sender, to the action a layout's action
// line names; with it the screen opens its date dialog and then sets Date. Value is
// the date's display text with ASCII digits; FormattedPickedDate the Solar
// Hijri "%4d%.2d%.2d" text that commands take.
class GTDatePicker : public ZNView, public kv::ui::ActionSource, public ZNValidatable {
public:
    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::Button>& Clickable() const { return clickable_; }
    const std::shared_ptr<kv::ui::Label>& ItemTitle() const { return itemTitle_; }
    const std::shared_ptr<kv::ui::ImageView>& BackImage() const { return backImage_; }

    const std::optional<kv::Date>& Date() const { return date_; }
    // Shows the date's display text in bold (Persian digits with PersianizeDigits).
    void setDate(const kv::Date& date);
    // Shows a text as it is (before a date is picked).
    void setText(const std::string& text);
    bool PersianizeDigits() const { return persianizeDigits_; }
    void setPersianizeDigits(bool persianize) { persianizeDigits_ = persianize; }
    bool enabled() const;
    void setEnabled(bool enabled);

    // None without a date.
    std::optional<std::string> FormattedPickedDate() const;

    void Clickable_Clicked(const kv::ObjectPtr& sender);

    // --- ZNValidatable: validatable even when hidden.
    bool focus() override;
    bool isValidatable() const override { return true; }
    std::optional<std::string> Value() const override;

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

private:
    kv::ObjectPtr actionSender() override { return weak_from_this().lock(); }

    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::Button> clickable_;
    std::shared_ptr<kv::ui::Label> itemTitle_;
    std::shared_ptr<kv::ui::ImageView> backImage_;
    std::optional<kv::Date> date_;
    bool persianizeDigits_ = false;
};
