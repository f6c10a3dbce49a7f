#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/Core/Data/DTStorage.h"
#include "src/Core/Exchange/EXSessionEventHandler.h"

// Hears how a sign-in ended: the sign-in screen, while it waits for it.
class WASignInListener {
public:
    virtual ~WASignInListener() = default;
    virtual void afterSessionOpenSuccess() = 0;
    virtual void afterSessionOpenFailure(const kv::ExceptionPtr& error) = 0;
};

// The application delegate: the one window, the navigation stack with the
// sign-in screen at its root, the interface language, and the session's
// event handler (the sign-in outcome to whoever listens for it; expiry for the
// whole application).
class WAWapp : public kv::ui::ApplicationDelegate,
               public EXSessionEventHandler,
               public std::enable_shared_from_this<WAWapp> {
public:
    // The delegate kept at launch, while the application holds it; none
    // before, nor once the application has let it go.
    static std::shared_ptr<WAWapp> Current();
    // Forgets the delegate (tests start a new one).
    static void resetCurrent();
    // The end of the process, before the application lets its delegate go:
    // the session is shut and forgotten (the work still queued is abandoned;
    // a confirmation already sent keeps its pending record, as after a kill)
    // and the repositories go, while the screens that hear of it and
    // everything they use are all still there.
    static void endSession();
    // The customer signs out (home's exit, or the first load left): the
    // session is shut, the cards' secrets are wiped while the cards are still
    // listed, and the lists go with all they held unstored, so the next
    // sign-in reads the storage afresh.
    static void signOut();

    const std::shared_ptr<kv::ui::Window>& Window() const { return window_; }
    void setWindow(std::shared_ptr<kv::ui::Window> window) { window_ = std::move(window); }
    const std::shared_ptr<kv::ui::NavigationController>& NavigationController() const { return navigation_; }
    void setNavigationController(std::shared_ptr<kv::ui::NavigationController> n) { navigation_ = std::move(n); }
    const std::shared_ptr<kv::ui::ViewController>& CurrentView() const { return currentView_; }
    void setCurrentView(std::shared_ptr<kv::ui::ViewController> view) { currentView_ = std::move(view); }
    bool IsChangingLocale() const { return isChangingLocale_; }
    void setIsChangingLocale(bool changing) { isChangingLocale_ = changing; }

    // 1 English ("en"), 2 Persian (anything else, a missing value included).
    static int ApplicationLanguage();
    static void setApplicationLanguage(int language);
    // Rewrites "AppleLanguages" from "ApplicationLanguage".
    static void setApplicationLanguageToDefault();

    // The fonts the screens set their texts in: the layouts' sizes, regular
    // and bold, and the help pages' headings. Readied after the first frame
    // (kv::render::Renderer::prepareFonts), so that no screen's first
    // arrival loads them.
    static std::vector<kv::ui::Font> ScreenFonts();
    // Those most of the screens' texts are set in: body texts at 15 and
    // titles at 17, regular and bold, and captions at 12. Their letters'
    // glyphs are readied as well.
    static std::vector<kv::ui::Font> MostDrawnFonts();
    // The names of the screens' images: every image in the bundle's images
    // folder, each once whatever scales it comes in. Readied after the fonts
    // (kv::render::Renderer::prepareImages), so that no screen's first
    // arrival decodes them.
    static std::vector<std::string> ScreenImages();

    // Life cycle.
    bool applicationDidFinishLaunching() override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;

    // The next sign-in's outcome goes to `listener` (held weakly).
    void listenForSignIn(std::weak_ptr<WASignInListener> listener) { signInListener_ = std::move(listener); }

    // Session events.
    void onSessionOpenSuccess() override;
    void onSessionOpenFailure(const kv::ExceptionPtr& error) override;
    void onSessionExpired() override;

    // Once the customer is let in (the sign-in's last step): a damaged
    // database set aside is told of once, and a database that stores nothing
    // once for each cause, until it stores again.
    void tellOfStoredData();
    // Why what the bank answers is not kept, once for each cause until the
    // database stores again (Writable: it does again).
    void tellOfStorage(DTStorage storage);

private:
    std::weak_ptr<WASignInListener> signInListener_;
    std::shared_ptr<kv::ui::Window> window_;
    std::shared_ptr<kv::ui::NavigationController> navigation_;
    std::shared_ptr<kv::ui::ViewController> currentView_;
    bool isChangingLocale_ = false;
};
