/*
 * Loads a named help page's HTML from the bundle into a web view, using help.html's folder as the
 * base.
 */
#include "src/Wapp/Viewers/Dialogs/WAHelpPage.h"

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

void WAHelpPage::load(kv::ui::WebView& webView, const std::string& pageName) {
    const auto path = kv::Bundle::pathForResource(pageName, "html");
    const auto anchor = kv::Bundle::pathForResource("help", "html");
    const auto base = anchor.empty() ? std::string() : std::filesystem::path(anchor).parent_path().string();
    std::string html;
    // If the page is missing or unreadable, html stays empty and the empty text is still loaded
    // into the view.
    if (!path.empty())
        if (auto text = kv::files::read(path)) html = *text;
    webView.loadHTMLString(html, base);
}
