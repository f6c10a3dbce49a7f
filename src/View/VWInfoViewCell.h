#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/View/VWMirroredCell.h"

// The ordinary cell of an information view (object 1 of "VWInfoView"): a
// title, a value and a header image. A cell handed out again by the table is
// back in its fresh state (texts empty, no image, the layout's colours)
// before a row fills it, so a reused header cell leaves no image and no
// white title behind on a white row.
class VWInfoViewCell : public VWMirroredCell {
public:
    const std::shared_ptr<kv::ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<kv::ui::Label>& lblValue() const { return lblValue_; }
    const std::shared_ptr<kv::ui::ImageView>& imgImage() const { return imgImage_; }

    // A header row has no value: its title takes the value's room as well,
    // up to the header image. Undone when the cell is reused.
    void spanTitle();

    void prepareForReuse() override;
    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

protected:
    void didMirror() override;

private:
    std::shared_ptr<kv::ui::Label> lblTitle_;
    std::shared_ptr<kv::ui::Label> lblValue_;
    std::shared_ptr<kv::ui::ImageView> imgImage_;
    kv::ui::Color freshBackground_;
    kv::ui::Color freshTitleColor_;
    kv::ui::Rect freshTitleFrame_;
};
