#pragma once

// What an information page shows, row by row, as a customer reads it: each
// title-and-value or wide row with its title (a wide row takes its section
// header's title) and its value label's text as drawn.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/TextPainter.h"
#include "platform/ui/Label.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWInfoViewWide.h"

namespace flowtest {

struct InfoRow {
    std::string title;
    std::string value;
    std::string property;
};

inline std::vector<InfoRow> infoRows(VWInfoView& page) {
    std::vector<InfoRow> rows;
    auto& table = *page.TableView();
    std::string header;
    const int sections = page.numberOfSectionsInTableView(table);
    for (int s = 0; s < sections; ++s) {
        const int count = page.tableViewNumberOfRowsInSection(table, s);
        for (int r = 0; r < count; ++r) {
            auto item = page.itemAt({s, r});
            auto cell = page.tableViewCellForRowAtIndexPath(table, {s, r});
            if (item->Style() == VWInfoViewItem::kStyleHeader) {
                header = item->Title();
            } else if (auto wide = std::dynamic_pointer_cast<VWInfoViewWide>(cell)) {
                rows.push_back(InfoRow{header, wide->lblValue()->text(), item->PropertyName()});
            } else if (auto ordinary = std::dynamic_pointer_cast<VWInfoViewCell>(cell)) {
                rows.push_back(
                    InfoRow{ordinary->lblTitle()->text(), ordinary->lblValue()->text(), item->PropertyName()});
            }
        }
    }
    return rows;
}

// The value of the row that shows the property; none without such a row.
inline std::optional<std::string> infoValue(VWInfoView& page, const std::string& property) {
    for (const auto& row : infoRows(page))
        if (row.property == property) return row.value;
    return std::nullopt;
}

// YES when the label's text, set on one line in its font, is no wider than
// the label: nothing of it is cut.
inline bool fitsOnOneLine(const kv::ui::Label& label) {
    kv::render::TextPainter painter;
    return painter.measure(label.text(), label.font(), 0, 1).width <= label.frame().size.width;
}

}  // namespace flowtest
