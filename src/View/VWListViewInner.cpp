#include "src/View/VWListViewInner.h"

#include "src/View/VWListView.h"

void VWListViewInner::btnButton_Clicked(const kv::ObjectPtr&) {
    if (auto page = viewList_.lock()) page->onReturnClicked();
}

bool VWListViewInner::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "innerTable") return assignOutlet(innerTable_, object);
    if (name == "innerLabel") return assignOutlet(innerLabel_, object);
    if (name == "innerButton") return assignOutlet(innerButton_, object);
    if (name == "innerIndicator") return assignOutlet(innerIndicator_, object);
    return kv::ui::View::setOutlet(name, object);
}

kv::ui::Connectable::Action VWListViewInner::actionForName(const std::string& name) {
    if (name == "btnButton_Clicked:") return bindAction(this, &VWListViewInner::btnButton_Clicked);
    return kv::ui::View::actionForName(name);
}
