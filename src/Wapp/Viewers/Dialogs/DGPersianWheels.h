#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

// The Persian-calendar wheels the card security and date dialogs share: the
// year wheel runs from 1454 (row 0) down to 1355 (row 99), and every row is a
// 145 x 45 label of centred bold black text on a clear (transparent) background.
struct DGPersianWheels {
    static constexpr int kLastYear = 1454;
    static constexpr int kYearRows = 100;

    static int yearOfRow(int row) { return kLastYear - row; }
    // Years outside the wheel are held to its first or last row.
    static int rowOfYear(int year);
    // A number ("%d") with Persian digits unless the interface is English.
    static std::string numberText(int number);
    static std::shared_ptr<kv::ui::View> rowView(const std::string& text);
};
