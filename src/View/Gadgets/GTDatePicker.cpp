/*
 * Builds a date button from the layout "GTDatePicker", loaded with the picker as owner and
 * stretched to its width. The date is held apart from the label: setDate stores it and shows its
 * display text, while setText only changes the label. Value and FormattedPickedDate both come from
 * the stored date, never from the label.
 */
#include "src/View/Gadgets/GTDatePicker.h"

#include <cstdio>

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTDatePicker::awakeFromNib() {
    ZNView::awakeFromNib();
    if (container_) return;  // already loaded
    if (!GTGadgetLayout::load(*this, "GTDatePicker", [](GTDatePicker& g) { return g.container_; })) return;
    // Background, button and title all widen with the gadget, so the whole button face tracks its
    // frame.
    if (container_) GTGadgetLayout::fitContainer(*this, *container_, {backImage_, clickable_, itemTitle_});
    GTGadgetLayout::dressButton(clickable_, "button-a.png", "button-b.png");
}

void GTDatePicker::setDate(const kv::Date& date) {
    date_ = date;
    if (!itemTitle_) return;
    const std::string text = DateExtender::asString(date);
    // The flag is read at this call, so setPersianizeDigits must come before setDate to affect the
    // shown text.
    itemTitle_->setText(persianizeDigits_ ? USString::persianizeDigitsInString(text) : text);
    itemTitle_->setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
}

void GTDatePicker::setText(const std::string& text) {
    if (itemTitle_) itemTitle_->setText(text);
}

bool GTDatePicker::enabled() const { return clickable_ && clickable_->isEnabled(); }

void GTDatePicker::setEnabled(bool enabled) {
    if (clickable_) clickable_->setEnabled(enabled);
}

std::optional<std::string> GTDatePicker::FormattedPickedDate() const {
    if (!date_) return std::nullopt;
    const auto day = DateExtender::persianDateComponent(*date_);
    char text[16];
    // %.2d pads month and day with zeros to two digits, so month 7 and day 5 give "0705". %4d pads
    // the year with spaces, not zeros.
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", day.year, day.month, day.day);
    return std::string(text);
}

void GTDatePicker::Clickable_Clicked(const kv::ObjectPtr&) {
    sendActionsForControlEvents(kv::ui::ControlEventTouchUpInside);
}

bool GTDatePicker::focus() { return clickable_ && clickable_->becomeFirstResponder(); }

std::optional<std::string> GTDatePicker::Value() const {
    if (!date_) return std::nullopt;
    const std::string text = DateExtender::asString(*date_);
    // Undoes the display's Persian digits so validators see ASCII.
    return persianizeDigits_ ? USString::unPersianizeDigitsInString(text) : text;
}

const kv::ui::Connections& GTDatePicker::connections() const {
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &GTDatePicker::container_),
                                               kv::ui::outlet("Clickable", &GTDatePicker::clickable_),
                                               kv::ui::outlet("ItemTitle", &GTDatePicker::itemTitle_),
                                               kv::ui::outlet("BackImage", &GTDatePicker::backImage_),
                                               kv::ui::action("Clickable_Clicked:", &GTDatePicker::Clickable_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(GTDatePicker);
