// The process entry: the language defaults first, a check of the bundle's
// configuration, then the phone window and the application's main loop with
// WAWapp as its delegate.
#include <memory>
#include <utility>

#include "app/FirstScreens.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/window/PhoneWindow.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"

int main() {
    setApplicationDefaultLanguageToPersian();
    // A form that reads a missing key would fail when it opens; stop here instead.
    if (!WAHelper::checkConfig()) return 1;
    // The window shows its first frame, then the screens' calendars and fonts
    // are readied on the turns that follow, a part at a time between the
    // customer's input.
    kv::window::PhoneWindow::Options options;
    options.afterFirstFrame = &readyFirstScreens;
    auto window = kv::window::PhoneWindow::openOrExit(std::move(options));
    // The window takes over on the loop's first turn, right after the launch
    // has built the sign-in screen: its first frame is that screen, drawn at
    // once, not an empty one before the launch and the sign-in a frame
    // interval later.
    kv::RunLoop::Current().post([&window] { window->attach(); });
    return kv::ui::Application::Current().run(std::make_shared<WAWapp>());
}
