#include "src/View/VWBaseViewController.h"

#include "platform/ui/Image.h"
#include "src/View/VWClassList.h"

VWBaseViewController::VWBaseViewController(const std::string& nibName) : kv::ui::ViewController(nibName) {
    VWClassList::registerAll();
}

void VWBaseViewController::headerItem_Clicked(const kv::ObjectPtr& sender) {
    if (auto button = std::dynamic_pointer_cast<kv::ui::View>(sender))
        onHeaderItemClicked(static_cast<unsigned>(button->tag()));
}

void VWBaseViewController::footerItem_Clicked(const kv::ObjectPtr& sender) {
    if (auto button = std::dynamic_pointer_cast<kv::ui::View>(sender))
        onFooterItemClicked(static_cast<unsigned>(button->tag()));
}

void VWBaseViewController::showProgress() {
    if (myActivityIndicator_) myActivityIndicator_->startAnimating();
}

void VWBaseViewController::hideProgress() {
    if (myActivityIndicator_) myActivityIndicator_->stopAnimating();
}

void VWBaseViewController::showItem(const std::shared_ptr<kv::ui::Button>& item, const std::string& imageName) {
    if (!item) return;
    item->setHidden(false);
    item->setBackgroundImage(kv::ui::Image::named(imageName));
}

bool VWBaseViewController::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "MyHeader") return assignOutlet(myHeader_, object);
    if (name == "MyHeaderText") return assignOutlet(myHeaderText_, object);
    if (name == "MyHeaderItemA") return assignOutlet(myHeaderItemA_, object);
    if (name == "MyHeaderItemB") return assignOutlet(myHeaderItemB_, object);
    if (name == "MyActivityIndicator") return assignOutlet(myActivityIndicator_, object);
    if (name == "MyFooter") return assignOutlet(myFooter_, object);
    if (name == "MyFooterItemA") return assignOutlet(myFooterItemA_, object);
    if (name == "MyFooterItemB") return assignOutlet(myFooterItemB_, object);
    if (name == "MyFooterItemC") return assignOutlet(myFooterItemC_, object);
    if (name == "MyFooterItemD") return assignOutlet(myFooterItemD_, object);
    return kv::ui::ViewController::setOutlet(name, object);
}

kv::ui::Connectable::Action VWBaseViewController::actionForName(const std::string& name) {
    if (name == "headerItem_Clicked:") return bindAction(this, &VWBaseViewController::headerItem_Clicked);
    if (name == "footerItem_Clicked:") return bindAction(this, &VWBaseViewController::footerItem_Clicked);
    return kv::ui::ViewController::actionForName(name);
}
