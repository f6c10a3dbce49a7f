/*
 * Runs the help screen. It is built with a page name, and on load it titles its label and loads
 * that page. The back button dismisses it, and popup makes one and presents it over the key
 * window's root controller.
 */
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"

#include "platform/ui/Window.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/WAHelpPage.h"

// The layout is resolved from the class name. The page-name constructor delegates here and then
// stores the name.
WAHelperViewController::WAHelperViewController()
    : kv::ui::ViewController(VWLayoutName::resolve("WAHelperViewController")) {}

WAHelperViewController::WAHelperViewController(std::string pageName) : WAHelperViewController() {
    pageName_ = std::move(pageName);
}

std::shared_ptr<WAHelperViewController> WAHelperViewController::popup(const std::string& pageName) {
    auto screen = std::make_shared<WAHelperViewController>(pageName);
    auto window = kv::ui::Window::keyWindow();
    // With no key window or no root controller nothing is presented, yet the new screen is still
    // returned.
    if (auto stack = window ? window->rootViewController() : nullptr) stack->presentModalViewController(screen, true);
    return screen;
}

void WAHelperViewController::viewDidLoad() {
    kv::ui::ViewController::viewDidLoad();
    if (viewName_) viewName_->setText(CELocalizedText::textForKey("HT.HelperView"));
    // Each page is in the interface's language and reads in its direction.
    if (webView_) WAHelpPage::load(*webView_, pageName_);
}

void WAHelperViewController::btnBack_Clicked(const kv::ObjectPtr&) {
    auto self = selfController();
    dismissModalViewControllerAnimated(true);
}

const kv::ui::Connections& WAHelperViewController::connections() const {
    // Built once, this table chains the base connections with the two outlets and the back action.
    static const kv::ui::Connections table(
        kv::ui::ViewController::connections(),
        {
            kv::ui::outlet("WebView", &WAHelperViewController::webView_),
            kv::ui::outlet("ViewName", &WAHelperViewController::viewName_),
            kv::ui::action("btnBack_Clicked:", &WAHelperViewController::btnBack_Clicked),
        });
    return table;
}
