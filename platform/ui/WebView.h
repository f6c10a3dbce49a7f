#pragma once

#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebDocument.h"

namespace kv::ui {

// Shows an HTML page given as text, against a base location (the folder its
// relative links and images are found in). The page is read at once into
// blocks the renderer draws (see WebDocument for the subset understood).
class WebView : public View {
public:
    WebView();
    explicit WebView(const Rect& frame);
    PaintKind paintKind() const override { return PaintKind::WebView; }

    // An empty text shows an empty page.
    void loadHTMLString(const std::string& html, const std::string& baseLocation);
    const std::string& htmlString() const { return html_; }
    const std::string& baseLocation() const { return base_; }
    const WebDocument& document() const { return document_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { setShown(scalesPageToFit_, scales); }

    // Adds "scalesPageToFit".
    const LayoutProperties& layoutProperties() const override;

private:
    std::string html_;
    std::string base_;
    WebDocument document_;
    bool scalesPageToFit_ = false;
};

}  // namespace kv::ui
