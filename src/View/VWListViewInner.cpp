/*
 * Passes the inner view's "Return" tap on to its list page, and lists the outlets and the action
 * that the layout connects by name.
 */
#include "src/View/VWListViewInner.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWListView.h"

void VWListViewInner::btnButton_Clicked(const kv::ObjectPtr&) {
    // The page is held weakly; once it is gone, the tap does nothing.
    if (auto page = viewList_.lock()) page->onReturnClicked();
}

const kv::ui::Connections& VWListViewInner::connections() const {
    static const kv::ui::Connections table(
        kv::ui::View::connections(), {
                                         kv::ui::outlet("innerTable", &VWListViewInner::innerTable_),
                                         kv::ui::outlet("innerLabel", &VWListViewInner::innerLabel_),
                                         kv::ui::outlet("innerButton", &VWListViewInner::innerButton_),
                                         kv::ui::outlet("innerIndicator", &VWListViewInner::innerIndicator_),
                                         kv::ui::action("btnButton_Clicked:", &VWListViewInner::btnButton_Clicked),
                                     });
    return table;
}

KV_UI_REGISTER_CLASS(VWListViewInner);
