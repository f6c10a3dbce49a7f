/*
 * Builds a table cell's subviews on first request: the content view goes to the bottom of the
 * cell, and the labels and image view go into the content view, each asking for layout.
 * layoutSubviews then places them from the left, with the image first and the labels sharing the
 * rest by style. prepareForReuse resets only the selected and highlighted state.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

// 320 by 44 until the table gives the cell its row frame.
TableViewCell::TableViewCell() : View(Rect{0, 0, 320, 44}) {}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {}

std::shared_ptr<View> TableViewCell::contentView() {
    if (!contentView_) {
        // Sized to the cell at creation and kept at its size by layoutSubviews; inserted at index
        // 0, behind any other subviews of the cell.
        contentView_ = std::make_shared<View>(bounds());
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::boldSystemFont(Font::kStandardSize));
        // Asking for a label also makes the content view if there is none yet.
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // Nothing is made for the default style.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(Font::systemFont(14));
        detailTextLabel_->setTextColor(Color::gray());
        contentView()->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::prepareForReuse() {
    // Set directly rather than through setSelected, then one redraw is asked for; labels and image
    // keep their contents.
    selected_ = false;
    highlighted_ = false;
    setNeedsDisplay();
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    if (contentView_) contentView_->setFrame({0, 0, b.width(), b.height()});
    // 10-point margins. A 320 by 44 cell with a 29 by 29 image puts it at (10, 7.5), text starting
    // at x 49 with width 320 - 49 - 10 = 261.
    double x = 10;
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame({x, (b.height() - s.height) / 2, s.width, s.height});
        x += s.width + 10;
    }
    double width = b.width() - x - 10;
    // Both labels must exist for the style's split; a text label alone takes the full width.
    if (textLabel_ && detailTextLabel_) {
        switch (style_) {
            case TableViewCellStyle::Subtitle:
                // Title in the top half offset by 2, detail in the bottom half.
                textLabel_->setFrame({x, 2, width, b.height() / 2});
                detailTextLabel_->setFrame({x, b.height() / 2, width, b.height() / 2 - 2});
                break;
            case TableViewCellStyle::Value2:
                // 30 and 70 percent with a 5-point gap: width 261 gives a 78.3-wide title and a
                // 177.7-wide detail at x + 83.3.
                textLabel_->setFrame({x, 0, width * 0.3, b.height()});
                detailTextLabel_->setFrame({x + width * 0.3 + 5, 0, width * 0.7 - 5, b.height()});
                break;
            default:
                // Value1 and any other style: equal halves, detail right-aligned.
                textLabel_->setFrame({x, 0, width / 2, b.height()});
                detailTextLabel_->setFrame({x + width / 2, 0, width / 2, b.height()});
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
        }
    } else if (textLabel_) {
        textLabel_->setFrame({x, 0, width, b.height()});
    }
}

const LayoutProperties& TableViewCell::layoutProperties() const {
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<TableViewCell>("reuseIdentifier", LayoutValue::text, &TableViewCell::setReuseIdentifier),
            layoutProperty<TableViewCell>(
                "style",
                LayoutValue::word<TableViewCellStyle>({{"default", TableViewCellStyle::Default},
                                                       {"value1", TableViewCellStyle::Value1},
                                                       {"value2", TableViewCellStyle::Value2},
                                                       {"subtitle", TableViewCellStyle::Subtitle}}),
                [](TableViewCell& cell, TableViewCellStyle style) { cell.style_ = style; }),
            layoutProperty<TableViewCell>(
                "selectionStyle",
                LayoutValue::word<TableViewCellSelectionStyle>({{"none", TableViewCellSelectionStyle::None},
                                                                {"blue", TableViewCellSelectionStyle::Blue},
                                                                {"gray", TableViewCellSelectionStyle::Gray}}),
                &TableViewCell::setSelectionStyle),
            layoutProperty<TableViewCell>(
                "accessory",
                LayoutValue::word<TableViewCellAccessoryType>(
                    {{"none", TableViewCellAccessoryType::None},
                     {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
                     {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton},
                     {"checkmark", TableViewCellAccessoryType::Checkmark}}),
                &TableViewCell::setAccessoryType),
        });
    return table;
}

}  // namespace kv::ui
