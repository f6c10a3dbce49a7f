#include "src/View/VWViewCell.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/View/VWInfoViewDirection.h"
#include "src/View/VWListClasses.h"

namespace {

std::shared_ptr<VWViewCell> loadCell() {
    VWListClasses::registerAll();
    auto loaded = kv::ui::LayoutLoader::loadNamed("VWViewCell");
    auto cell = std::dynamic_pointer_cast<VWViewCell>(loaded.objectAt(0));
    if (!cell) kv::logError("VWViewCell: no cell in VWViewCell " + loaded.error);
    return cell;
}

}  // namespace

std::shared_ptr<VWViewCell> VWViewCell::createInstance() {
    auto cell = loadCell();
    if (!cell) return nullptr;
    for (const auto& label : {cell->lblHeader_, cell->lblParamA_, cell->lblParamB_}) {
        if (label) label->setText("");
    }
    if (cell->btnCheck_) {
        cell->btnCheck_->setBackgroundImage(kv::ui::Image::named("ico-checkno.png"), kv::ui::ControlStateNormal);
        cell->btnCheck_->setHidden(true);
    }
    if (cell->imgIcon_) {
        cell->imgIcon_->setUserInteractionEnabled(true);
        cell->imgIcon_->addGestureRecognizer(
            std::make_shared<kv::ui::TapGestureRecognizer>(bindAction(cell.get(), &VWViewCell::imgIcon_Clicked)));
    }
    return cell;
}

std::shared_ptr<VWViewCell> VWViewCell::newInstanceWithIconName(const std::string& iconName) {
    auto cell = createInstance();
    if (cell && cell->imgIcon_) cell->imgIcon_->setImage(kv::ui::Image::named(iconName));
    return cell;
}

double VWViewCell::getRowHeight() {
    static double kept = 0;
    if (kept > 0) return kept;
    auto cell = loadCell();
    const double height = cell ? cell->frame().size.height : 0;
    if (height > 0) kept = height;
    return height;
}

std::shared_ptr<VWViewCell> VWViewCell::selfCell() { return std::static_pointer_cast<VWViewCell>(self()); }

void VWViewCell::imgIcon_Clicked() {
    if (onIconClicked_) onIconClicked_(selfCell());
}

void VWViewCell::btnCheck_Clicked(const kv::ObjectPtr&) {
    if (onTickClicked_) onTickClicked_(selfCell());
}

void VWViewCell::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    VWInfoViewDirection::apply(*this);
}

bool VWViewCell::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "imgIcon") return assignOutlet(imgIcon_, object);
    if (name == "lblHeader") return assignOutlet(lblHeader_, object);
    if (name == "lblParamA") return assignOutlet(lblParamA_, object);
    if (name == "lblParamB") return assignOutlet(lblParamB_, object);
    if (name == "btnCheck") return assignOutlet(btnCheck_, object);
    return kv::ui::TableViewCell::setOutlet(name, object);
}

kv::ui::Connectable::Action VWViewCell::actionForName(const std::string& name) {
    if (name == "btnCheck_Clicked:") return bindAction(this, &VWViewCell::btnCheck_Clicked);
    return kv::ui::TableViewCell::actionForName(name);
}
