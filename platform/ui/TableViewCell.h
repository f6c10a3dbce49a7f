#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace kv::ui {

enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3 };

// One row of a table. A cell made in code gets its content view and, on
// first use, its standard label(s) and image view; a cell from a layout file
// holds the views of the file. Cells with a reuse identifier go to the
// table's reuse queue when their row leaves the screen.
class TableViewCell : public View {
public:
    TableViewCell();
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
    PaintKind paintKind() const override { return PaintKind::TableViewCell; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

    // Made on first use.
    std::shared_ptr<View> contentView();
    std::shared_ptr<Label> textLabel();
    // None for the default style, which has no detail line.
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false) { setShown(selected_, selected); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false) { setShown(highlighted_, highlighted); }
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { setShown(selectionStyle_, style); }
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type) { setShown(accessoryType_, type); }

    // Sent when the table hands the cell out again from its reuse queue.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    // Adds "reuseIdentifier", "style" (default, value1, value2, subtitle),
    // "selectionStyle" (none, blue, gray), "accessory" (none,
    // disclosureIndicator, detailDisclosureButton, checkmark).
    const LayoutProperties& layoutProperties() const override;

private:
    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    bool selected_ = false;
    bool highlighted_ = false;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
};

}  // namespace kv::ui
