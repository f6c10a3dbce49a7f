#include "src/View/Gadgets/GTDatePicker.h"

#include <cstdio>

#include "halvik/Core/USString.h"
#include "platform/ui/Font.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTDatePicker::awakeFromNib() {
    ZNView::awakeFromNib();
    if (container_) return;  // already loaded
    if (!GTGadgetLayout::load(*this, "GTDatePicker", [](GTDatePicker& g) { return g.container_; })) return;
    if (container_) container_->setFrame({0, 0, frame().width(), frame().height()});
    GTGadgetLayout::dressButton(clickable_, "button-a.png", "button-b.png");
}

void GTDatePicker::setDate(const kv::Date& date) {
    date_ = date;
    if (!itemTitle_) return;
    const std::string text = DateExtender::asString(date);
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
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", day.year, day.month, day.day);
    return std::string(text);
}

void GTDatePicker::Clickable_Clicked(const kv::ObjectPtr&) {
    if (onClicked_) onClicked_(std::dynamic_pointer_cast<GTDatePicker>(self()));
}

bool GTDatePicker::focus() { return clickable_ && clickable_->becomeFirstResponder(); }

std::optional<std::string> GTDatePicker::Value() const {
    if (!date_) return std::nullopt;
    const std::string text = DateExtender::asString(*date_);
    return persianizeDigits_ ? USString::unPersianizeDigitsInString(text) : text;
}

bool GTDatePicker::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "Container") return assignOutlet(container_, object);
    if (name == "Clickable") return assignOutlet(clickable_, object);
    if (name == "ItemTitle") return assignOutlet(itemTitle_, object);
    if (name == "BackImage") return assignOutlet(backImage_, object);
    return ZNView::setOutlet(name, object);
}

kv::ui::Connectable::Action GTDatePicker::actionForName(const std::string& name) {
    if (name == "Clickable_Clicked:") return bindAction(this, &GTDatePicker::Clickable_Clicked);
    return ZNView::actionForName(name);
}
