#include "src/Wapp/WAWapp.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/WERoutes.h"
#include "src/Wapp/WALanguage.h"

namespace {

// Held by the application, which owns its delegate; known here without a
// second owner, so that the delegate goes when the application lets it go.
std::weak_ptr<WAWapp>& current() {
    static std::weak_ptr<WAWapp> delegate;
    return delegate;
}

// Marks in the preferences why the customer was told that the database
// stores nothing ("ReadOnly" or "Full"); gone once it stores again, so a new
// case, or another cause, is told again.
constexpr const char* kReadOnlyDataToldKey = "ReadOnlyDataTold";

void writeLanguages(bool english) {
    kv::UserDefaults::Current().setObject(
        kv::Localization::kPreferredLanguagesKey,
        english ? kv::Array{kv::Value("en"), kv::Value("fa")} : kv::Array{kv::Value("fa"), kv::Value("en")});
}

// Whatever was open over the stack belongs to the closed session: alerts,
// menus and questions go without an answer (an answer could act on the
// session), modal screens are taken down from the top, and the keyboard with
// its field.
void closeEverythingPresented(const std::shared_ptr<kv::ui::NavigationController>& navigation) {
    if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
    kv::ui::ButtonPanel::removeAllPanels();
    if (!navigation) return;
    // Each turn takes the topmost one down; a screen that would not go ends the loop.
    for (int left = 32; left > 0; --left) {
        auto top = navigation->presentedViewController();
        if (!top) break;
        while (auto above = top->presentedViewController()) top = above;
        top->dismissModalViewControllerAnimated(false);
        if (top->presentingViewController()) break;
    }
}

}  // namespace

std::shared_ptr<WAWapp> WAWapp::Current() { return current().lock(); }
void WAWapp::resetCurrent() { current().reset(); }

void WAWapp::endSession() {
    EXSession::resetCurrent();
    OMRepository::freeCurrentRepositories();
}

void WAWapp::signOut() {
    if (auto session = EXSession::Current()) session->shut();
    OMCardRepository::Current()->resetAccessibility();
    OMRepository::freeCurrentRepositories();
}

int WAWapp::ApplicationLanguage() {
    return kv::UserDefaults::Current().stringForKey(kv::Localization::kApplicationLanguageKey) == "en" ? 1 : 2;
}

void WAWapp::setApplicationLanguage(int language) {
    kv::UserDefaults::Current().setObject(kv::Localization::kApplicationLanguageKey,
                                          kv::Value(language == 1 ? "en" : "fa"));
    registerInterfaceLanguage(language == 1);
}

void WAWapp::setApplicationLanguageToDefault() {
    auto& defaults = kv::UserDefaults::Current();
    const auto stored = defaults.objectForKey(kv::Localization::kApplicationLanguageKey);
    if (stored.isNone()) {
        defaults.setObject(kv::Localization::kApplicationLanguageKey, kv::Value("fa"));
        writeLanguages(false);
        return;
    }
    const auto& language = stored.asText();
    if (language == "en" || language == "fa") writeLanguages(language == "en");
}

std::vector<kv::ui::Font> WAWapp::ScreenFonts() {
    std::vector<kv::ui::Font> fonts;
    for (double size = 12; size <= kv::ui::Font::kStandardSize; size += 1) {
        fonts.push_back(kv::ui::Font::systemFont(size));
        fonts.push_back(kv::ui::Font::boldSystemFont(size));
    }
    fonts.push_back(kv::ui::Font::boldSystemFont(20));
    return fonts;
}

std::vector<kv::ui::Font> WAWapp::MostDrawnFonts() {
    using kv::ui::Font;
    return {Font::systemFont(15), Font::boldSystemFont(15), Font::systemFont(17), Font::boldSystemFont(17),
            Font::systemFont(12)};
}

std::vector<std::string> WAWapp::ScreenImages() {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(kv::Paths::bundleDirectory()) / "images", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".png") continue;
        std::string name = it->path().stem().string();
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "@2x") == 0) name.resize(name.size() - 3);
        names.insert(name);
    }
    return {names.begin(), names.end()};
}

bool WAWapp::applicationDidFinishLaunching() {
    kv::logDebug("didFinishLaunchingWithOptions");
    current() = shared_from_this();
    window_ = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
    if (std::atof(kv::ui::Device::Current().systemVersion().c_str()) >= 7.0) {
        kv::logDebug("iOS 7");
        kv::ui::Application::Current().setStatusBarHidden(true, false);
    }
    setApplicationLanguageToDefault();
    // An answer the phone could not store is shown all the same; the
    // customer hears once why it is not kept.
    OMWork::setNotStoredListener([](DTStorage why) {
        if (auto delegate = current().lock()) delegate->tellOfStorage(why);
    });
    // Texts right to left in Persian; every view inherits it from the window.
    window_->setTextDirection(Extender::isEnglishInterface() ? kv::ui::TextDirection::LeftToRight
                                                             : kv::ui::TextDirection::RightToLeft);
    if (kv::ui::Device::Current().userInterfaceIdiom() == kv::ui::Device::Idiom::Phone) {
        currentView_ = WERoutes::signIn();
        navigation_ = kv::ui::NavigationController::withRootViewController(currentView_);
        window_->setRootViewController(navigation_);
        navigation_->setNavigationBarHidden(true);
    }
    window_->makeKeyAndVisible();
    // Told once: the preferences could not be read and start again (the
    // language kept where it was still known).
    if (kv::UserDefaults::Current().takeResetNotice()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WAWapp.PreferencesReset"))->show();
    }
    return true;
}

void WAWapp::tellOfStoredData() {
    // The sign-in has opened the database already; this only asks it.
    auto context = DTDataContext::Current();
    if (!context || !context->isReadableNow()) return;
    if (DTDataContext::takeSetAsideNotice()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WAWapp.DataSetAside"))->show();
    }
    tellOfStorage(context->storage());
}

void WAWapp::tellOfStorage(DTStorage storage) {
    auto& defaults = kv::UserDefaults::Current();
    if (storage == DTStorage::Writable) {
        defaults.removeObject(kReadOnlyDataToldKey);
        return;
    }
    const std::string cause = storage == DTStorage::Full ? "Full" : "ReadOnly";
    const kv::Value told = defaults.objectForKey(kReadOnlyDataToldKey);
    if (told.isText() && told.asText() == cause) return;
    defaults.setObject(kReadOnlyDataToldKey, kv::Value(cause));
    UIAlertViewExtender::initWithMessage(
        CELocalizedText::textForKey(storage == DTStorage::Full ? "WAWapp.DataStorageFull" : "WAWapp.DataReadOnly"))
        ->show();
}

void WAWapp::applicationWillResignActive() { kv::logDebug("applicationWillResignActive"); }

void WAWapp::applicationDidEnterBackground() {
    kv::logDebug("applicationDidEnterBackground");
    if (isChangingLocale_) {
        kv::logInfo("exits to change effects");
        kv::ui::Application::Current().exitNormally();
    }
}

void WAWapp::applicationWillEnterForeground() { kv::logDebug("applicationWillEnterForeground"); }

void WAWapp::applicationDidBecomeActive() {
    kv::logDebug("applicationDidBecomeActive");
    if (isChangingLocale_) setApplicationLanguageToDefault();
}

void WAWapp::applicationWillTerminate() { kv::logDebug("applicationWillTerminate"); }

void WAWapp::onSessionOpenSuccess() {
    // What is stored is told of over the screen signed in to, by the sign-in
    // as it lets the customer in: a sign-in stopped (who signed in could not
    // be recorded) or still asking the bank whose the stored data is shows
    // nothing stored, and says why itself.
    if (auto listener = signInListener_.lock()) listener->afterSessionOpenSuccess();
}

void WAWapp::onSessionOpenFailure(const kv::ExceptionPtr& error) {
    if (auto listener = signInListener_.lock()) listener->afterSessionOpenFailure(error);
}

void WAWapp::onSessionExpired() {
    closeEverythingPresented(navigation_);
    UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("SessionExpires"))->show();
    // The stored rows stay; each repository reloads them on its next use.
    OMRepository::freeCurrentRepositories();
    EXSession::Current()->shut();
    if (navigation_) navigation_->popToRootViewControllerAnimated(true);
}
