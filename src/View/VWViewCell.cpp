/*
 * Builds list cells from the "VWViewCell" layout. loadCell reads the layout's first object;
 * createInstance blanks its labels, gives the tick button its unticked image and hides it, and
 * makes the icon tappable; newInstanceWithIconName then sets the icon's image. getRowHeight loads
 * the same layout only to read the cell's height. Taps on the icon and the tick button reach the
 * closures set on the cell, and the connections table binds the layout's outlet and action names
 * to the members.
 */
#include "src/View/VWViewCell.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Each call loads the layout anew; when its first object is not a VWViewCell, the loader's error
// is logged and none is returned.
std::shared_ptr<VWViewCell> loadCell() {
    auto loaded = kv::ui::LayoutLoader::loadNamed("VWViewCell");
    auto cell = loaded.objectAt<VWViewCell>(0);
    if (!cell) kv::logError("VWViewCell: no cell in VWViewCell " + loaded.error);
    return cell;
}

}  // namespace

std::shared_ptr<VWViewCell> VWViewCell::createInstance() {
    auto cell = loadCell();
    if (!cell) return nullptr;
    // Outlets the layout leaves unset are skipped here and below.
    for (const auto& label : {cell->lblHeader_, cell->lblParamA_, cell->lblParamB_}) {
        if (label) label->setText("");
    }
    if (cell->btnCheck_) {
        cell->btnCheck_->setBackgroundImage(kv::ui::Image::named("ico-checkno.png"), kv::ui::ControlStateNormal);
        cell->btnCheck_->setHidden(true);
    }
    if (cell->imgIcon_) {
        cell->imgIcon_->setUserInteractionEnabled(true);
        cell->imgIcon_->addGestureRecognizer(std::make_shared<kv::ui::TapGestureRecognizer>(
            [weak = std::weak_ptr<VWViewCell>(cell)](const kv::ObjectPtr&) {
                if (auto strong = weak.lock()) strong->imgIcon_Clicked();
            }));
    }
    return cell;
}

std::shared_ptr<VWViewCell> VWViewCell::newInstanceWithIconName(const std::string& iconName) {
    auto cell = createInstance();
    if (cell && cell->imgIcon_) cell->imgIcon_->setImage(kv::ui::Image::named(iconName));
    return cell;
}

double VWViewCell::getRowHeight() {
    // Zero means the height has not been read yet.
    static double kept = 0;
    if (kept > 0) return kept;
    auto cell = loadCell();
    const double height = cell ? cell->frame().size.height : 0;
    // A height of 0, from a missing or zero-high cell, is returned but not kept, so the next call
    // loads the layout again.
    if (height > 0) kept = height;
    return height;
}

void VWViewCell::imgIcon_Clicked() {
    if (onIconClicked_) onIconClicked_(kv::sharedSelf(this));
}

void VWViewCell::btnCheck_Clicked(const kv::ObjectPtr&) {
    if (onTickClicked_) onTickClicked_(kv::sharedSelf(this));
}

const kv::ui::Connections& VWViewCell::connections() const {
    // The table extends the base class's connections; these names must match the outlet and action
    // names the layout file uses.
    static const kv::ui::Connections table(VWMirroredCell::connections(),
                                           {
                                               kv::ui::outlet("imgIcon", &VWViewCell::imgIcon_),
                                               kv::ui::outlet("lblHeader", &VWViewCell::lblHeader_),
                                               kv::ui::outlet("lblParamA", &VWViewCell::lblParamA_),
                                               kv::ui::outlet("lblParamB", &VWViewCell::lblParamB_),
                                               kv::ui::outlet("btnCheck", &VWViewCell::btnCheck_),
                                               kv::ui::action("btnCheck_Clicked:", &VWViewCell::btnCheck_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(VWViewCell);
