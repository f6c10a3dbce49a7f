#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/View/VWMirroredCell.h"

// The one cell of every list: an icon (tappable), a header line, two detail
// lines and a tick button that pages show when they offer a tick. Loaded
// from "VWViewCell", whose height is the row height of every list.
class VWViewCell : public VWMirroredCell {
public:
    using CellHandler = std::function<void(const std::shared_ptr<VWViewCell>& cell)>;

    static std::shared_ptr<VWViewCell> createInstance();
    static std::shared_ptr<VWViewCell> newInstanceWithIconName(const std::string& iconName);
    // The height of the first object of "VWViewCell", read once (a height of
    // 0 is not kept, so the next call reads again).
    static double getRowHeight();

    const std::shared_ptr<kv::ui::ImageView>& imgIcon() const { return imgIcon_; }
    const std::shared_ptr<kv::ui::Label>& lblHeader() const { return lblHeader_; }
    const std::shared_ptr<kv::ui::Label>& lblParamA() const { return lblParamA_; }
    const std::shared_ptr<kv::ui::Label>& lblParamB() const { return lblParamB_; }
    const std::shared_ptr<kv::ui::Button>& btnCheck() const { return btnCheck_; }

    const CellHandler& OnIconClicked() const { return onIconClicked_; }
    void setOnIconClicked(CellHandler handler) { onIconClicked_ = std::move(handler); }
    const CellHandler& OnTickClicked() const { return onTickClicked_; }
    void setOnTickClicked(CellHandler handler) { onTickClicked_ = std::move(handler); }

    // Run the closures when set.
    void imgIcon_Clicked();
    void btnCheck_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<kv::ui::ImageView> imgIcon_;
    std::shared_ptr<kv::ui::Label> lblHeader_;
    std::shared_ptr<kv::ui::Label> lblParamA_;
    std::shared_ptr<kv::ui::Label> lblParamB_;
    std::shared_ptr<kv::ui::Button> btnCheck_;
    CellHandler onIconClicked_;
    CellHandler onTickClicked_;
};
