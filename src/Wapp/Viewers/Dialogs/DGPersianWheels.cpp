/*
 * Holds the shared helpers of the Persian-calendar wheels: year-to-row conversion, number text and
 * row labels.
 */
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

#include <algorithm>

#include "halvik/Core/USString.h"
#include "platform/ui/Label.h"

// The row is kLastYear minus the year, held to 0..99. For example, 1400 gives row 54, 1500 gives
// row 0 and 1300 gives row 99.
int DGPersianWheels::rowOfYear(int year) { return std::clamp(kLastYear - year, 0, kYearRows - 1); }

std::string DGPersianWheels::numberText(int number) {
    return USString::persianizeDigitsInString(std::to_string(number));
}

std::shared_ptr<kv::ui::View> DGPersianWheels::rowView(const std::string& text) {
    auto label = std::make_shared<kv::ui::Label>(kv::ui::Rect{0, 0, 145, 45});
    label->setText(text);
    label->setTextAlignment(kv::ui::TextAlignment::Center);
    label->setBackgroundColor(kv::ui::Color::clear());
    label->setTextColor(kv::ui::Color::black());
    label->setFont(kv::ui::Font::boldSystemFont(20));
    return label;
}
