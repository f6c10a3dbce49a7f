#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"

#include "src/Wapp/Viewers/Dialogs/WAHelpPage.h"

void DGHelperViewPage::ctor(const std::string& pageName) {
    if (!WebView) return;
    // As on the other help screen: each paragraph reads from its own side,
    // whatever the interface's direction.
    WebView->setTextDirection(kv::ui::TextDirection::Auto);
    WAHelpPage::load(*WebView, pageName);
}

bool DGHelperViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "WebView") return assignOutlet(WebView, object);
    return VWFormView::setOutlet(name, object);
}
