#pragma once
// The application as a customer has it in front of them: launched in Persian
// on a 320x568 screen at 2x, the sign-in screen's first frame drawn, the
// first screens' calendars, fonts and images readied after it as the program
// has them, signed in (or, when asked, still at sign-in) as the demo customer
// against the bank simulator on loopback (the run loop on the virtual
// clock), the home pages shown, and, when asked, a statement of 10,000 lines
// stored for the first deposit. Frames are drawn as the desktop window draws
// them: into one 640x1136 surface that is kept, after laying the tree out.
#include <cairo.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/FirstScreens.h"
#include "bench/BenchFolder.h"
#include "bench/BenchStatements.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/Window.h"
#include "sim/bank/HistoryScripts.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXRespond.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"

namespace benchsupport {

// Stores the answer through the deposit's "statement" verb, as its arrival does.
inline void storeStatement(const OMDepositPtr& deposit, const std::shared_ptr<DODepositStatements>& answer) {
    struct Done : DTChangeEventHandler {
        void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override { ok = true; }
        void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override {}
        bool ok = false;
    };
    auto done = std::make_shared<Done>();
    deposit->includeChangeEventHandler(done);
    auto request = EXRequest::initWithDataAndVerb("", "statement");
    deposit->exchangeAvecSuccess(
        EXExchangeTaskAvecSuccess::initWithRequest(request, EXRespond::initWithDataObject(answer)));
    deposit->excludeChangeEventHandler(done);
    if (!done->ok) throw std::runtime_error("the statement was not stored");
}

class BenchApp {
public:
    // Where a new app stands: signed in at home, or at the sign-in screen
    // (with the first screens' calendars, fonts and images readied, as the
    // customer's typing there leaves the program time to, or not yet).
    enum class Start { SignedIn, AtSignIn, AtSignInNotReadied };

    // With `realClock`, the loop keeps the machine's time (a real window's
    // frames, at the display's rate).
    explicit BenchApp(Start start = Start::SignedIn, bool realClock = false) {
        folder();
        auto& loop = kv::RunLoop::Current();
        loop.reset();
        loop.useVirtualClock(!realClock);
        kv::ui::Screen::Current().setMetrics(2.0, {320, 568});
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value("fa"));
        dispatcher_.attach(endpoint_);
        if (endpoint_.start() <= 0) throw std::runtime_error("the bank simulator did not start");
        WAWappConfigs::setServerUrl(endpoint_.url());
        setApplicationDefaultLanguageToPersian();
        kv::Localization::Current().reload();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
        app_ = std::make_shared<WAWapp>();
        kv::ui::Application::Current().setDelegate(app_);
        kv::ui::Application::Current().launch();
        loop.runUntilIdle();
        // The sign-in screen's first frame, as the window presents it before
        // the customer types: what start-up pays. After it the program's
        // window has the first screens' calendars, fonts and images readied on
        // the loop's next turns (PhoneWindow::Options::afterFirstFrame,
        // app/FirstScreens.h), which the customer's typing of a username and
        // password leaves idle: the loop runs until idle here, as it would
        // then, and nothing more.
        settle();
        frame();
        if (start != Start::AtSignInNotReadied) {
            readyFirstScreens();
            loop.runUntilIdle();
        }
        if (start == Start::SignedIn) signIn();
    }
    // Signs in as the demo customer from the sign-in screen and runs until
    // home is on top. `answered`, when given, is called the moment the bank's
    // yes reaches the sign-in screen, before the screen goes on to home.
    void signIn(const std::function<void()>& answered = {}) {
        auto& loop = kv::RunLoop::Current();
        auto signIn = std::dynamic_pointer_cast<WASignInViewController>(app_->CurrentView());
        if (!signIn) throw std::runtime_error("no sign-in screen");
        signIn->ViewPageA()->txtUsername->setText("demo");
        signIn->ViewPageA()->txtPassword->setText("demo1234");
        driver_.tap(signIn->ViewPageA()->btnSignIn);
        std::shared_ptr<WASignInListener> relay;
        if (answered) {
            // The screen starts listening when its half-second wait ends.
            loop.runUntil([&] { return !signIn->isOpenPending(); });
            relay = std::make_shared<SignInRelay>(signIn, answered);
            app_->listenForSignIn(relay);
        }
        const bool home = loop.runUntil([&] {
            auto names = stack();
            return names.size() == 2 && names.back() == "WASquareViewController";
        });
        if (!home) throw std::runtime_error("sign-in did not reach the home pages");
        settle();
    }
    ~BenchApp() {
        cairo_surface_destroy(surface_);
        endpoint_.stop();
    }

    // The process's app; the first call says where it starts.
    static BenchApp& Current(Start start = Start::SignedIn) {
        static BenchApp* app = new BenchApp(start);  // kept to the end of the process
        return *app;
    }

    // The first deposit, with 10,000 statement lines stored (once).
    OMDepositPtr depositWithLongStatement() {
        auto deposit = OMDepositRepository::Current()->items().front();
        if (!stored_) {
            storeStatement(deposit, statementAnswer(kStatementLines));
            stored_ = true;
        }
        return deposit;
    }

    // The first deposit with a statement of `lines` lines fetched as a
    // customer fetches it: the bank simulator answers the "statement" verb
    // over loopback, and the session receives, decrypts, decodes and stores it.
    OMDepositPtr depositWithFetchedStatement(int lines) {
        auto deposit = OMDepositRepository::Current()->items().front();
        std::vector<sim::bank::StatementLine> script;
        script.reserve(static_cast<size_t>(lines));
        double balance = 250000000;
        for (int i = 0; i < lines; ++i) {
            const double change = (i % 3 == 0 ? -1 : 1) * (10000.0 + (i * 7919) % 900000);
            balance -= change;
            script.push_back({change, balance, 1700000000000 - int64_t(i) * 60000 + i % 1000,
                              i % 2 ? "برداشت از خودپرداز شعبه مرکزی " + std::to_string(i)
                                    : "Transfer to deposit 0202-" + std::to_string(i)});
        }
        sim::bank::scriptDepositStatement(dispatcher_, std::move(script));
        struct Done : DTChangeEventHandler {
            void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override {
                ok = told = true;
            }
            void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { told = true; }
            bool ok = false;
            bool told = false;
        };
        auto done = std::make_shared<Done>();
        deposit->changeWithVerb("statement", {}, done);
        kv::RunLoop::Current().runUntil([&] { return done->told; }, 120);
        deposit->excludeChangeEventHandler(done);
        if (!done->ok || deposit->Statements().size() != static_cast<size_t>(lines)) {
            throw std::runtime_error("the statement was not fetched whole");
        }
        return deposit;
    }

    // What a turn of the loop delivers (appearance events, ends of animations).
    void settle() {
        driver_.settle();
        kv::RunLoop::Current().runUntilIdle();
    }

    // One frame of the window, as the desktop window paints it.
    void frame() {
        auto& window = *app_->Window();
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, 2, 2);
        window.layoutIfNeeded();
        kv::render::Renderer::Current().draw(cr, window);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    void writeFrame(const std::string& path) { cairo_surface_write_to_png(surface_, path.c_str()); }

    std::vector<std::string> stack() const {
        return kv::ui::TestDriver::stackClassNames(*app_->NavigationController());
    }
    const std::shared_ptr<WAWapp>& app() const { return app_; }
    kv::ui::TestDriverInput& driver() { return driver_; }

private:
    // Passes the bank's answer on to the sign-in screen, calling `answered` first.
    struct SignInRelay : WASignInListener {
        SignInRelay(std::weak_ptr<WASignInListener> screen, std::function<void()> answered)
            : screen(std::move(screen)), answered(std::move(answered)) {}
        void afterSessionOpenSuccess() override {
            answered();
            if (auto shown = screen.lock()) shown->afterSessionOpenSuccess();
        }
        void afterSessionOpenFailure(const kv::ExceptionPtr& error) override {
            if (auto shown = screen.lock()) shown->afterSessionOpenFailure(error);
        }
        std::weak_ptr<WASignInListener> screen;
        std::function<void()> answered;
    };

    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    sim::HttpEndpoint endpoint_;
    std::shared_ptr<WAWapp> app_;
    kv::ui::TestDriverInput driver_;
    cairo_surface_t* surface_ = nullptr;
    bool stored_ = false;
};

}  // namespace benchsupport
