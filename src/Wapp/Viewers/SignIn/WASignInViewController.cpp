#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/SignIn/WASignInOwnerCheck.h"
#include "src/Wapp/Viewers/WERoutes.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAUsername.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"

WASignInViewController::~WASignInViewController() {
    if (hudProgressBar_) hudProgressBar_->removeFromSuperview();
}

void WASignInViewController::offerRenamedUser() {
    if (signedInAs_.empty() || !viewPageA_) return;
    // Still signed in: the page showed again under the first load's hand-over.
    if (auto session = EXSession::Current(); session && session->isOpen()) return;
    auto current = WAUsername::newestUnconfirmed();
    if (current.empty()) current = WAWappConfigs::Uzername();
    if (!current.empty() && !WAUsername::isSame(current, signedInAs_) &&
        WAUsername::isSame(viewPageA_->txtUsername->text(), signedInAs_)) {
        viewPageA_->txtUsername->setText(current);
    }
    signedInAs_.clear();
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
    offerRenamedUser();
    // Told once: the settings the customer chose (the remembered name, the
    // address) are the seed's now. A registry that names nobody over stored
    // data was reset too, where the phone could not see it (missing at the
    // start, or reset during an earlier run); that asks the database, so it
    // waits for the turn after the first frame.
    if (CERegistry::Current()->takeResetNotice()) {
        tellSettingsReset();
    } else if (WAWappConfigs::Uzername().empty()) {
        auto weak = weakSelf(this);
        kv::RunLoop::Current().post([weak] {
            if (auto self = weak.lock();
                self && WAUsername::isOwnerUnknown() && CERegistry::Current()->takeResetNotice(true)) {
                tellSettingsReset();
            }
        });
    }
}

void WASignInViewController::tellSettingsReset() {
    UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WASignInView.SettingsReset"))->show();
}

void WASignInViewController::signinWithUsername(const std::string& username, const std::string& password) {
    takeOverFor_.clear();
    if (WAUsername::whoIs(username) == WAUsername::Who::Other) {
        auto self = sharedSelf(this);
        askTakeOver([self, username] {
            // Erased only once the bank has let this user in: a refused
            // sign-in leaves the stored data as it was.
            self->takeOverFor_ = username;
            self->startSignIn();
        });
        return;
    }
    startSignIn();
}

void WASignInViewController::askTakeOver(std::function<void()> onYes) {
    UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("UIAlertView.Message.Recreate"), std::move(onYes));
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
    const auto username = viewPageA_ ? viewPageA_->txtUsername->text() : std::string();
    if (!takeOverFor_.empty() && WAUsername::isSame(takeOverFor_, username)) {
        takeOverFor_.clear();
        takeOver(username);
        return;
    }
    takeOverFor_.clear();
    if (WAUsername::whoIs(username) == WAUsername::Who::MaybeStoredCustomer) {
        checkOwner(username);
        return;
    }
    enter(username);
}

void WASignInViewController::checkOwner(const std::string& username) {
    // The overlay stays: nothing stored is shown before the bank has shown
    // whose data it is.
    auto weak = weakSelf(this);
    WASignInOwnerCheck::start([weak, username](WASignInOwnerCheck::Outcome outcome, const kv::ExceptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        switch (outcome) {
            case WASignInOwnerCheck::Outcome::StoredCustomer: self->enter(username); break;
            case WASignInOwnerCheck::Outcome::CannotTell:
                self->closeSignInProcess();
                // The same customer may be asked this too: "No" keeps
                // everything stored, shows none of it, and signs out. What
                // "Yes" costs is told where it erases the records that keep
                // an operation of unknown outcome from going again unasked;
                // which ones is not told, since this may be another customer.
                UIAlertViewExtender::askYesNo(
                    CELocalizedText::textForKey(OMTransactionRepository::Current()->holdsUnknownOutcome()
                                                    ? "WASignInView.OwnerUnknown.UnknownOutcome"
                                                    : "WASignInView.OwnerUnknown"),
                    [self, username] { self->takeOver(username); },
                    [] {
                        if (auto session = EXSession::Current()) session->shut();
                    });
                break;
            case WASignInOwnerCheck::Outcome::Unknown:
                if (auto session = EXSession::Current()) session->shut();
                if (error) {
                    UIAlertViewExtender::initWithMessage(WAErrorMessageBuilder::buildForSignIn(error))->show();
                }
                self->closeSignInProcess();
                break;
        }
    });
}

void WASignInViewController::takeOver(const std::string& username) {
    // Nothing is erased before the phone knows it can record who takes it:
    // an erase is a write to the database, and the registry must take the
    // new name. Where either cannot, the sign-in stops with everything kept.
    if (auto context = DTDataContext::Current(); context) {
        if (const DTStorage storage = context->storage(); storage != DTStorage::Writable) {
            notRecorded(storage);
            return;
        }
    }
    const auto last = WAWappConfigs::Uzername();
    if (const DTStorage disowned = WAUsername::disownStoredData(); disowned != DTStorage::Writable) {
        notRecorded(disowned);
        return;
    }
    if (!WAHelper::clearDB()) {
        // The previous customer's data is still there: theirs again, this
        // sign-in stops, and the next one asks again.
        WAUsername::ownStoredDataAgain(last);
        if (auto session = EXSession::Current()) session->shut();
        closeSignInProcess();
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("UIAlertView.Message.ClearFailure"))->show();
        return;
    }
    DTDataContext::recreate();
    // Nothing of the new customer's is loaded before the phone knows it
    // holds their data: else the last customer's next sign-in would see it.
    if (const DTStorage stored = WAUsername::signedInAsOther(username); stored != DTStorage::Writable) {
        notRecorded(stored);
        return;
    }
    enter(username);
}

void WASignInViewController::notRecorded(DTStorage storage) {
    if (auto session = EXSession::Current()) session->shut();
    closeSignInProcess();
    UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey(storage == DTStorage::Full
                                                                         ? "WASignInView.NotRecorded.StorageFull"
                                                                         : "WASignInView.NotRecorded.ReadOnly"))
        ->show();
}

void WASignInViewController::enter(const std::string& username) {
    const bool firstCustomer = WAWappConfigs::Uzername().empty();
    const DTStorage stored = WAUsername::signedIn(username);
    // The first customer of the phone must be recorded before their data is:
    // an unnamed store would be taken for the next customer's. A name the
    // phone knew already (the old one of a change the sign-in confirmed)
    // still names this customer.
    if (firstCustomer && stored != DTStorage::Writable) {
        notRecorded(stored);
        return;
    }
    closeSignInProcess();
    signedInAs_ = username;
    const bool hasDeposits = OMDepositRepository::Current()->count() != 0;
    if (auto nav = navigationController()) nav->pushViewController(nextScreen(hasDeposits), true);
    if (hudProgressBar_) hudProgressBar_->hide(true);
    if (auto app = WAWapp::Current()) app->tellOfStoredData();
}

std::shared_ptr<kv::ui::ViewController> WASignInViewController::nextScreen(bool hasDeposits) {
    if (!hasDeposits) return WERoutes::firstLoad();
    return WERoutes::home();
}

void WASignInViewController::afterSessionOpenFailure(const kv::ExceptionPtr& error) {
    takeOverFor_.clear();
    std::string message;
    if (error && error->name() == "SessionExpiredOnOpen") {
        message = CELocalizedText::textForKey("ErrorMessage.SessionOpenFailure");
    } else {
        message = WAErrorMessageBuilder::buildForSignIn(error);
    }
    // Refused while user-name changes are unconfirmed: the bank may know the
    // customer by one of their other names.
    const auto typed = viewPageA_ ? viewPageA_->txtUsername->text() : std::string();
    if (error && error->name() == "SessionOpenFailure") message += namesToTry(typed);
    UIAlertViewExtender::initWithMessage(message)->show();
    closeSignInProcess();
}

std::string WASignInViewController::namesToTry(const std::string& typed) {
    const auto others = WAUsername::otherNamesToTry(typed);
    if (others.empty()) return "";
    std::string hint;
    if (others.size() == 1 && WAUsername::isSame(others.front(), WAWappConfigs::Uzername())) {
        // Only the old name is left: the change may not have been made.
        hint = Extender::replace(CELocalizedText::textForKey("WASignInView.MaybeNotRenamed"), "{0}", typed);
        hint = Extender::replace(hint, "{1}", others.front());
    } else if (others.size() == 1) {
        hint = Extender::replace(CELocalizedText::textForKey("WASignInView.MaybeRenamed"), "{0}", others.front());
    } else {
        // Every other name the bank may know the customer by, so that no two
        // hints send the customer back and forth past the right one.
        std::string list;
        for (const auto& name : others) {
            if (!list.empty()) list += CELocalizedText::textForKey("WASignInView.NameListSeparator");
            list += Extender::replace(CELocalizedText::textForKey("WASignInView.NameInList"), "{0}", name);
        }
        hint = Extender::replace(CELocalizedText::textForKey("WASignInView.MaybeOneOf"), "{0}", list);
    }
    return "\n" + hint;
}
