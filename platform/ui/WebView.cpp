#include "platform/ui/WebView.h"

#include "platform/ui/LayoutValue.h"

namespace kv::ui {

WebView::WebView() { setBackgroundColor(Color::white()); }

WebView::WebView(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseLocation) {
    html_ = html;
    base_ = baseLocation;
    document_ = WebDocument::parse(html_, base_);
}

bool WebView::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "scalesPageToFit") {
        auto b = LayoutValue::boolean(value);
        if (!b) return false;
        setScalesPageToFit(*b);
        return true;
    }
    return View::setLayoutValue(key, value);
}

}  // namespace kv::ui
