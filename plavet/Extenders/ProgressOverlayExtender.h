#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"

// The two ways the screens make their wait overlay: over their view, or (the
// sign-in page) over the whole window. The overlay is added to the view or
// window, dimmed, given its text and left hidden; the screen keeps it and
// shows and hides it around each request.
class ProgressOverlayExtender {
public:
    static std::shared_ptr<kv::ui::ProgressOverlay> showWithView(const kv::ui::ViewPtr& view, const std::string& text);
    static std::shared_ptr<kv::ui::ProgressOverlay> showWithWindow(const std::shared_ptr<kv::ui::Window>& window,
                                                                   const std::string& text);
};
