/*
 * Adds a dimmed wait overlay with the given text as a subview of the given view. The window
 * variant passes the window through as that view. A null view or window gives no overlay.
 */
#include "plavet/Extenders/ProgressOverlayExtender.h"

std::shared_ptr<kv::ui::ProgressOverlay> ProgressOverlayExtender::showWithView(const kv::ui::ViewPtr& view,
                                                                               const std::string& text) {
    if (!view) return nullptr;
    auto overlay = std::make_shared<kv::ui::ProgressOverlay>(view);
    view->addSubview(overlay);
    overlay->setDimBackground(true);
    overlay->setLabelText(text);
    return overlay;
}

std::shared_ptr<kv::ui::ProgressOverlay> ProgressOverlayExtender::showWithWindow(
    const std::shared_ptr<kv::ui::Window>& window, const std::string& text) {
    return showWithView(window, text);
}
