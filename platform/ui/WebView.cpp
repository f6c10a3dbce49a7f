/*
 * Keeps the HTML text, its base location and their parsed WebDocument together: each load stores
 * both, reparses at once and marks the view for redrawing.
 */
#include "platform/ui/WebView.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

WebView::WebView() { setBackgroundColor(Color::white()); }

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseLocation) {
    setNeedsDisplay();
    html_ = html;
    base_ = baseLocation;
    document_ = WebDocument::parse(html_, base_);
}

const LayoutProperties& WebView::layoutProperties() const {
    // Built once, chaining View's properties with scalesPageToFit.
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<WebView>("scalesPageToFit", LayoutValue::boolean, &WebView::setScalesPageToFit),
        });
    return table;
}

}  // namespace kv::ui
