#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/WERoutes.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAUsername.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"

namespace {

// The name typed for the session now open ("" before and once back at the
// sign-in page); one sign-in screen serves the process.
std::string& signedInAs() {
    static std::string name;
    return name;
}

// Back from a session in which the customer changed their user name: the
// field that still holds the old name offers the new one, under which the
// bank knows them now.
void offerRenamedUser(WASignInViewPageA& page) {
    auto& typed = signedInAs();
    if (typed.empty()) return;
    // Still signed in: the page showed again under the first load's hand-over.
    if (auto session = EXSession::Current(); session && session->isOpen()) return;
    const auto current = WAWappConfigs::Uzername();
    if (!current.empty() && !WAUsername::isSame(current, typed) &&
        WAUsername::isSame(page.txtUsername->text(), typed)) {
        page.txtUsername->setText(current);
    }
    typed.clear();
}

}  // namespace

WASignInViewController::~WASignInViewController() {
    if (hudProgressBar_) hudProgressBar_->removeFromSuperview();
}

void WASignInViewController::viewDidLoad() {
    VWPanoViewController::viewDidLoad();
    viewPageA_ = loadViewPage<WASignInViewPageA>("WASignInViewPage", 0);
    viewPageB_ = loadViewPage<WASignInViewPageB>("WASignInViewPage", 1);
    if (!viewPageA_ || !viewPageB_) return;
    addViewPages({viewPageA_, viewPageB_});
    MyHeaderItemA()->setHidden(true);
    const auto message = CELocalizedText::textForKey("WASignInView.DataValidation");
    includeValidator(std::make_shared<ZNEmptyValueValidator>(viewPageA_->txtUsername, message));
    includeValidator(std::make_shared<ZNEmptyValueValidator>(viewPageA_->txtPassword, message));
    viewPageA_->ctor();
    viewPageB_->ctor();
}

void WASignInViewController::viewDidAppear(bool animated) {
    VWPanoViewController::viewDidAppear(animated);
    // Page A away from the first position is shown by a jump, which
    // announces it; in the first position no page change decorates it.
    if (const int pageA = positionOfPage(viewPageA_); pageA > 0) {
        setPageTo(pageA, true);
    } else if (auto page = CurrentPage()) {
        // Page A is already in place: no page change decorates it.
        page->customize();
        MyHeaderText()->setText(page->ViewName());
    }
    if (viewPageB_) viewPageB_->txtServerUrl->TextCoeur()->setText(WAWappConfigs::ServerUrl());
    if (viewPageA_) offerRenamedUser(*viewPageA_);
    // Told once: the settings the customer chose (the remembered name, the
    // address) are the seed's now.
    if (CERegistry::Current()->takeResetNotice()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WASignInView.SettingsReset"))->show();
    }
}

void WASignInViewController::signinWithUsername(const std::string& username, const std::string& password) {
    if (!WAUsername::isStoredCustomer(username)) {
        auto alert = UIAlertViewExtender::createWithBlocks();
        alert->setMessage(CELocalizedText::textForKey("UIAlertView.Message.Recreate"));
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.Yes"));
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.No"));
        auto self = sharedSelf(this);
        alert->setOnDismissed([self, username](int index) {
            if (index != 0) return;
            if (!WAHelper::clearDB()) {
                // The previous customer's data could not be cleared: this
                // sign-in stops, and the next one asks again.
                UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("UIAlertView.Message.ClearFailure"))
                    ->show();
                return;
            }
            DTDataContext::recreate();
            WAUsername::forgetChange();
            WAWappConfigs::setUsername(username);
            self->startSignIn();
        });
        alert->show();
        return;
    }
    startSignIn();
}

void WASignInViewController::startSignIn() {
    startSignInProcess();
    auto weak = weakSelf(this);
    openTimer_ = kv::RunLoop::Current().scheduleTimer(kOpenDelay, [weak] {
        if (auto self = weak.lock()) {
            self->openTimer_ = 0;
            self->openAsync();
        }
    });
}

void WASignInViewController::openAsync() {
    if (!viewPageA_) return;
    // Another program holding the database past the wait is no damage: the
    // file stays as it is, and the customer tries again later.
    if (auto context = DTDataContext::Current(); !context || !context->isReadableNow()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WASignInView.DataBusy"))->show();
        closeSignInProcess();
        return;
    }
    auto app = WAWapp::Current();
    if (app) app->listenForSignIn(weakSelf(this));
    EXSession::Current()->openWithUrl(WAWappConfigs::ServerUrl(), viewPageA_->txtUsername->Value().value_or(""),
                                      viewPageA_->txtPassword->Value().value_or(""), app);
}

void WASignInViewController::startSignInProcess() {
    if (hudProgressBar_) hudProgressBar_->show(true);
    if (viewPageA_) {
        viewPageA_->imgLocale->setEnabled(false);
        viewPageA_->btnSignIn->setEnabled(false);
    }
    showProgress();
}

void WASignInViewController::closeSignInProcess() {
    if (viewPageA_) {
        viewPageA_->txtPassword->setText("");
        viewPageA_->imgLocale->setEnabled(true);
        viewPageA_->btnSignIn->setEnabled(true);
    }
    hideProgress();
    if (hudProgressBar_) hudProgressBar_->hide(true);
}

void WASignInViewController::afterSessionOpenSuccess() {
    closeSignInProcess();
    const auto username = viewPageA_ ? viewPageA_->txtUsername->text() : std::string();
    WAUsername::signedIn(username);
    signedInAs() = username;
    const bool hasDeposits = OMDepositRepository::Current()->count() != 0;
    if (auto nav = navigationController()) nav->pushViewController(nextScreen(hasDeposits), true);
    if (hudProgressBar_) hudProgressBar_->hide(true);
}

std::shared_ptr<kv::ui::ViewController> WASignInViewController::nextScreen(bool hasDeposits) {
    if (!hasDeposits) return WERoutes::firstLoad();
    return WERoutes::home();
}

void WASignInViewController::afterSessionOpenFailure(const kv::ExceptionPtr& error) {
    std::string message;
    if (error && error->name() == "SessionExpiredOnOpen") {
        message = CELocalizedText::textForKey("ErrorMessage.SessionOpenFailure");
    } else {
        message = WAErrorMessageBuilder::buildForSignIn(error);
    }
    UIAlertViewExtender::initWithMessage(message)->show();
    closeSignInProcess();
}
