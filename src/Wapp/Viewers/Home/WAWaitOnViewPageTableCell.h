#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/View/VWMirroredCell.h"

// One row of the first-load page: the list's name, a running indicator while
// it loads, then a success or failure icon.
class WAWaitOnViewPageTableCell : public VWMirroredCell {
public:
    WAWaitOnViewPageTableCell() { setReuseIdentifier("Cell"); }

    std::shared_ptr<kv::ui::Label> lblText;
    std::shared_ptr<kv::ui::ActivityIndicatorView> pbrProgress;
    std::shared_ptr<kv::ui::ImageView> imgIcon;

    bool isWaiting() const { return pbrProgress && !pbrProgress->isHidden(); }
    // Stops and hides the indicator and shows the icon.
    void finish(const std::string& iconName);

    const kv::ui::Connections& connections() const override;
};
