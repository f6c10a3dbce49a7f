#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Dialogs/WAHelpPage.h"

void DGHelperViewPage::ctor(const std::string& pageName) {
    if (!WebView) return;
    // As on the other help screen: each paragraph reads from its own side,
    // whatever the interface's direction.
    WebView->setTextDirection(kv::ui::TextDirection::Auto);
    WAHelpPage::load(*WebView, pageName);
}

const kv::ui::Connections& DGHelperViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {kv::ui::outlet("WebView", &DGHelperViewPage::WebView)});
    return table;
}

KV_UI_REGISTER_CLASS(DGHelperViewPage);
