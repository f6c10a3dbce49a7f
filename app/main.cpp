// The process entry: the language defaults first, a check of the bundle's
// configuration, then the phone window and the application's main loop with
// WAWapp as its delegate; at the end the same, in reverse.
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
    auto& application = kv::ui::Application::Current();
    const int status = application.run(std::make_shared<WAWapp>());
    // The end, in the reverse order of the start and all before main
    // returns: the session's work ends while its screens still stand, then
    // the application lets its delegate go with the window and the screens,
    // and the phone window closes last. The singletons they use (notification
    // centre, run loop, keyboard) outlive all of it; what static destructors
    // meet after main is data, never a screen.
    WAWapp::endSession();
    application.end();
    window.reset();
    return status;
}
