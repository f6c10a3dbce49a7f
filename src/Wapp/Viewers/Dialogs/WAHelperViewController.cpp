#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"

#include "platform/ui/Window.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/WAHelpPage.h"

WAHelperViewController::WAHelperViewController()
    : kv::ui::ViewController(VWLayoutName::resolve("WAHelperViewController")) {}

WAHelperViewController::WAHelperViewController(std::string pageName) : WAHelperViewController() {
    pageName_ = std::move(pageName);
}

std::shared_ptr<WAHelperViewController> WAHelperViewController::popup(const std::string& pageName) {
    auto screen = std::make_shared<WAHelperViewController>(pageName);
    auto window = kv::ui::Window::keyWindow();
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

bool WAHelperViewController::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "WebView") return assignOutlet(webView_, object);
    if (name == "ViewName") return assignOutlet(viewName_, object);
    return kv::ui::ViewController::setOutlet(name, object);
}

kv::ui::Connectable::Action WAHelperViewController::actionForName(const std::string& name) {
    if (name == "btnBack_Clicked:") return bindAction(this, &WAHelperViewController::btnBack_Clicked);
    return kv::ui::ViewController::actionForName(name);
}
