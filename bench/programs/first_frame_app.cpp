// The program's own start, as main does it, up to the first presented frame
// of the sign-in screen; then the process ends at once. Timed from outside,
// from its start to its exit, by the start-up benchmark.
#include <cstdlib>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/window/PhoneWindow.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"

int main() {
    setApplicationDefaultLanguageToPersian();
    if (!WAHelper::checkConfig()) return 1;
    auto window = kv::window::PhoneWindow::openOrExit();
    auto& application = kv::ui::Application::Current();
    application.setDelegate(std::make_shared<WAWapp>());
    application.launch();
    kv::RunLoop::Current().runUntilIdle();
    window->repaint();
    // What follows the frame (tearing down) is not start-up.
    std::_Exit(0);
}
