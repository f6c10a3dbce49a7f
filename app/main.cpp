// The process entry: the language defaults first, a check of the bundle's
// configuration, then the phone window and the application's main loop with
// WAWapp as its delegate.
#include <memory>

#include "platform/ui/Application.h"
#include "platform/window/PhoneWindow.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"

int main() {
    setApplicationDefaultLanguageToPersian();
    // A form that reads a missing key would fail when it opens; stop here instead.
    if (!WAHelper::checkConfig()) return 1;
    auto window = kv::window::PhoneWindow::openOrExit();
    window->attach();
    return kv::ui::Application::Current().run(std::make_shared<WAWapp>());
}
