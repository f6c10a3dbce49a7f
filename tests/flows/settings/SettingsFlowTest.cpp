// Settings against the demo bank on loopback: the menu opened from home with
// its switches, the three credential forms (validators in order with the
// configured bounds, separators and same values refused before anything is
// sent, success and failure), the user-name change that keeps the local data
// for the next sign-in, the show box, the restore (refused with the storage's
// reason on a phone that cannot store), and the welcome widget.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "platform/foundation/Bundle.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/Widgets/WDWelcome.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "tests/flows/CannotStore.h"
#include "tests/flows/settings/SettingsFixture.h"

namespace {

// The registry switch read each time a menu is built. Only the value true shows the
// second-password button.
constexpr const char* kDpostSwitch = "ChangeSecondPasswordServiceIsAvailable";

class SettingsFlow : public settingstest::SettingsFixture {
protected:
    // Opens the credential form of a type from the menu.
    std::shared_ptr<WESettingzViewPage> openForm(const std::shared_ptr<WESettingsViewController>& menu, int type) {
        // Indexed by the type, 0 to 2, in the order the menu's credential buttons take.
        auto page = menuOf(menu);
        const std::shared_ptr<GTButton> buttons[] = {
            page->button("btnChangeUsername"), page->button("btnChangePassword"), page->button("btnChangeDpostPIN")};
        driver.tap(buttons[type]);
        settle();
        auto form = top<WESettingzViewController>();
        // Null when the tap opened no form, which the callers' ASSERT_TRUE catches.
        if (!form) return nullptr;
        EXPECT_EQ(form->SettingType(), type);
        return std::dynamic_pointer_cast<WESettingzViewPage>(form->ViewPage());
    }
    size_t credentialCommands() const {
        // The sum of all three credential words. The validation test expects it to stay 0.
        return received("CHANGEUSERNAME") + received("cp") + received("CHANGESECONDPASSWORD");
    }
    // Waits for the answer and takes the alert it brings.
    std::string answered() {
        // The alert is awaited, so a missing alert fails here and the result reads as empty.
        EXPECT_TRUE(waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        return alertText().value_or("");
    }
    static WDWelcome* findWelcome(const kv::ui::ViewPtr& view) {
        // Depth-first search of the view tree. The pointer stays owned by the tree.
        if (auto widget = dynamic_cast<WDWelcome*>(view.get())) return widget;
        for (const auto& sub : view->subviews())
            if (auto found = findWelcome(sub)) return found;
        return nullptr;
    }
};

TEST_P(SettingsFlow, MenuOpensFromHomeAndKeepsItsSwitch) {
    signIn();
    auto menu = openSettings();
    ASSERT_TRUE(menu);
    auto page = menuOf(menu);
    ASSERT_TRUE(page);
    EXPECT_EQ(menu->MyHeaderText()->text(), text("HT.Settings"));
    EXPECT_EQ(page->button("btnChangeUsername")->Text(), text("Button.ChangeUsername"));
    EXPECT_EQ(page->button("btnChangePassword")->Text(), text("Button.ChangePassword"));
    EXPECT_EQ(page->button("btnChangeDpostPIN")->Text(), text("Button.ChangeDpostPIN"));
    EXPECT_EQ(page->button("btnRestore")->Text(), text("Button.RestoreSettings"));
    EXPECT_EQ(page->cbxAutoExchange->Text(), text("AutoExchange"));
    EXPECT_FALSE(page->button("btnChangeDpostPIN")->isHidden()) << "the seed registry offers the second password";
    EXPECT_FALSE(page->cbxAutoExchange->Checked());
    shoot("settings-menu");

    // Each tap stores the box's new state at once.
    driver.tap(page->cbxAutoExchange->Inner()->btnCheck());
    EXPECT_TRUE(CERegistry::Current()->getRegistryKeyValueForKeyName("AutoExchange").asBool());
    EXPECT_TRUE(WAWappConfigs::isAutoExchange());
    driver.tap(page->cbxAutoExchange->Inner()->btnCheck());
    EXPECT_FALSE(WAWappConfigs::isAutoExchange());
    driver.tap(page->cbxAutoExchange->Inner()->btnCheck());

    // The three credential buttons open their form with its title.
    const char* titles[] = {"HT.ChangeUsername", "HT.ChangePassword", "HT.ChangeDpostPIN"};
    // Each form is closed with header item 1, which must bring the same menu back to the top.
    for (int type = 0; type < 3; ++type) {
        ASSERT_TRUE(openForm(menu, type));
        EXPECT_EQ(top<WESettingzViewController>()->MyHeaderText()->text(), text(titles[type]));
        top<WESettingzViewController>()->onHeaderItemClicked(1);
        settle();
        ASSERT_EQ(top<WESettingsViewController>(), menu);
    }
    // Closing the menu leaves home's stack.
    menu->onHeaderItemClicked(1);
    settle();
    EXPECT_EQ(stack(), hometest::kHome);

    // A menu built again reads the box from the registry, and hides the
    // second password unless the switch is on.
    const struct {
        kv::Value value;  // none: the key is missing
        bool shown;
    } switches[] = {{{}, false}, {kv::Value(false), false}, {kv::Value(true), true}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.value.toString());
        CERegistry::Current()->setRegistryKeyValue(s.value, kDpostSwitch);
        auto again = openSettings();
        ASSERT_TRUE(again);
        // The rebuilt menu reads the box as the three taps above left it.
        EXPECT_TRUE(menuOf(again)->cbxAutoExchange->Checked());
        EXPECT_EQ(menuOf(again)->button("btnChangeDpostPIN")->isHidden(), !s.shown);
        again->onHeaderItemClicked(1);
        settle();
    }
}

TEST_P(SettingsFlow, CredentialFormsCheckInOrderWithTheConfiguredBoundsAndSendNothing) {
    signIn();
    auto menu = openSettings();
    ASSERT_TRUE(menu);
    // The same bounds in plain digits and in Persian digits; lengthText picks one set by language.
    struct Bounds {
        const char* min;
        const char* max;
        const char* minFa;
        const char* maxFa;
    };
    const struct {
        int type;
        const char* suffix;  // of the empty-value keys
        const char* notEqual;
        const char* length;
        Bounds bounds;
        const char* same;
    } types[] = {
        {0,
         "ChangeUsername",
         "NotEqual.Username",
         "VLV.ChangeUsername",
         {"4", "15", "۴", "۱۵"},
         "Validator.Equality.Username"},
        {1,
         "ChangePassword",
         "NotEqual.Password",
         "VLV.ChangePassword",
         {"6", "15", "۶", "۱۵"},
         "Validator.Equality.Password"},
        {2,
         "ChangeDpostPIN",
         "NotEqual.DpostPIN",
         "VLV.ChangeDpostPIN",
         {"4", "8", "۴", "۸"},
         "Validator.Equality.DepositPIN"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.suffix);
        auto page = openForm(menu, t.type);
        ASSERT_TRUE(page);
        const std::string lengthMessage =
            lengthText(t.length, t.bounds.min, t.bounds.max, t.bounds.minFa, t.bounds.maxFa);
        // One longer than the maximum, for example 16 for a maximum of 15.
        const std::string tooLong(std::stoul(t.bounds.max) + 1, 'x');
        const struct {
            // Cases run in the order the validators check. Each row fails only the first check it
            // reaches, and change returns that check's message.
            std::string oldValue, newValue, neoValue, message;
        } cases[] = {
            {"", "", "", text(std::string("EVV.") + t.suffix + ".Old")},
            {"abcd", "", "", text(std::string("EVV.") + t.suffix + ".New")},
            {"abcd", "ab", "", text(std::string("EVV.") + t.suffix + ".Neo")},
            {"abcd", "ab", "abc", text(t.notEqual)},  // the repeat is checked before the length
            {"abcd", "ab", "ab", lengthMessage},
            {"abcd", tooLong, tooLong, lengthMessage},
            {"abcd5678", "abcd5678", "abcd5678", text(t.same)},  // after every validator passed
            {"ab cd", "wxyz5678", "wxyz5678", refusalOf(std::string("Hint.") + t.suffix + ".Old")},
            {"abcd", "wx#z5678", "wx#z5678", refusalOf(std::string("Hint.") + t.suffix + ".New")},
            {"ab:cd", "wxyz5678", "wxyz5678", refusalOf(std::string("Hint.") + t.suffix + ".Old")},
            {"abcd", "wx,z5678", "wx,z5678", refusalOf(std::string("Hint.") + t.suffix + ".New")},
            {"abcd", "wx\u200fz5678", "wx\u200fz5678", refusalOf(std::string("Hint.") + t.suffix + ".New")},
        };
        // The second password is digits on the number pad: its cases are typed
        // in digits, and a separator never reaches its fields (below).
        const bool digits = t.type == 2;
        // Maps each letter to a digit 1–9 by its place. "abcd" becomes "1234", "abcd5678" becomes
        // "12345678", and 'x' becomes '6', so tooLong turns into nine sixes against a maximum of
        // 8.
        auto typed = [digits](std::string value) {
            if (digits)
                for (char& ch : value)
                    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>('1' + (ch - 'a') % 9);
            return value;
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.oldValue + "/" + c.newValue + "/" + c.neoValue);
            // Separator cases are skipped for the second password, since its number pad never lets
            // separators in.
            if (digits && (c.message == refusalOf(std::string("Hint.") + t.suffix + ".Old") ||
                           c.message == refusalOf(std::string("Hint.") + t.suffix + ".New")))
                continue;
            fill(page, typed(c.oldValue), typed(c.newValue), typed(c.neoValue));
            EXPECT_EQ(change(page), c.message);
        }
        for (const auto& field : {page->txtOldSetting, page->txtNewSetting, page->txtNeoSetting}) {
            EXPECT_EQ(field->TextCoeur()->keyboardType(),
                      digits ? kv::ui::KeyboardType::NumberPad : kv::ui::KeyboardType::Default);
            if (!digits) continue;
            driver.clear(field->TextCoeur());
            // The type call reports that the whole text was not accepted, and the field keeps only
            // its digits, in order.
            EXPECT_FALSE(driver.type(field->TextCoeur(), "12ab #:,3\u200f4"));
            EXPECT_EQ(field->Value().value_or(""), "1234");
        }
        driver.resignFocus();
        if (language() == "fa") {
            // In fa the length message carries only Persian digits, so the plain maximum is not
            // found in it.
            EXPECT_EQ(lengthMessage.find(t.bounds.max), std::string::npos) << "Persian digits only";
        }
        top<WESettingzViewController>()->onHeaderItemClicked(1);
        settle();
    }
    // No case reached the bank.
    EXPECT_EQ(credentialCommands(), 0u);
}

TEST_P(SettingsFlow, FieldsStayHiddenUnlessTheCustomerShowsThem) {
    signIn();
    auto menu = openSettings();
    for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        auto page = openForm(menu, type);
        ASSERT_TRUE(page);
        const std::shared_ptr<GTTextField> fields[] = {page->txtOldSetting, page->txtNewSetting, page->txtNeoSetting};
        // The user-name form is filled and shot, then closed; it has no show box to test.
        if (type == 0) {
            // A user name is no secret (the sign-in page shows it): plain, no show box.
            EXPECT_TRUE(page->cbxShowHide->isHidden());
            for (const auto& field : fields) EXPECT_FALSE(field->TextCoeur()->isSecureTextEntry());
            fill(page, "demo", "sara2024", "sara2024");
            shoot("settings-form-username");
            top<WESettingzViewController>()->onHeaderItemClicked(1);
            settle();
            continue;
        }
        EXPECT_FALSE(page->cbxShowHide->isHidden());
        EXPECT_EQ(page->cbxShowHide->Text(), text("ShowHideCharacters"));
        for (const auto& field : fields) EXPECT_TRUE(field->TextCoeur()->isSecureTextEntry());
        fill(page, "demo", "sara2024", "sara2024");
        if (type == 1) shoot("settings-form");  // masked
        // One tap unmasks all three fields, and a second tap masks them again.
        driver.tap(page->cbxShowHide->Inner()->btnCheck());
        for (const auto& field : fields) EXPECT_FALSE(field->TextCoeur()->isSecureTextEntry());
        driver.tap(page->cbxShowHide->Inner()->btnCheck());
        for (const auto& field : fields) EXPECT_TRUE(field->TextCoeur()->isSecureTextEntry());
        top<WESettingzViewController>()->onHeaderItemClicked(1);
        settle();
    }
}

TEST_P(SettingsFlow, PasswordsChangeOnTheBankAndFailuresNameTheFormsOwnCredential) {
    signIn();
    auto menu = openSettings();
    const struct {
        int type;
        const char* word;
        std::string current, wrong, fresh;
        const char* wrongText;  // the bank's refusal in this form's own context
    } types[] = {
        {1, "cp", "demo1234", "demo9999", "newpass99", "changepassword"},
        {2, "CHANGESECONDPASSWORD", "2468", "1111", "13579", "changedepositpin"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.word);
        auto page = openForm(menu, t.type);
        ASSERT_TRUE(page);
        auto form = top<WESettingzViewController>();

        // A wrong old value first; the bank refuses it.
        fill(page, t.wrong, t.fresh, t.fresh);
        driver.tap(page->btnChange);
        EXPECT_FALSE(form->hudProgressBar()->isHidden()) << "the overlay covers the form while the bank answers";
        const auto refused = answered();
        EXPECT_TRUE(form->hudProgressBar()->isHidden());
        // The failure heading, a newline, and then the reason built from this form's context and
        // the bank's error code.
        EXPECT_EQ(refused, text("MsgBox.SettingChanged.Failure") + "\n" +
                               WAErrorMessageBuilder::Current()
                                   ->errorMessageWithContext(t.wrongText, "user_invalidoldvalue")
                                   ->Reason()
                                   .value_or("?"));
        answerAlert(0);
        EXPECT_EQ(top<WESettingzViewController>(), form) << "a failure leaves the form open";
        EXPECT_EQ(page->txtNewSetting->Value(), t.fresh) << "with what was typed";

        // The same form is retried with the right old value.
        fill(page, t.current, t.fresh, t.fresh);
        driver.tap(page->btnChange);
        EXPECT_EQ(answered(), text("MsgBox.SettingChanged.Success"));
        EXPECT_EQ(kv::ui::TestDriver::topAlert()->buttonTitleAtIndex(0), text("Dlg.Transfer.OK"));
        auto sent = argsOf(t.word);
        // Both the refused and the accepted command were sent. The last one carries the old value
        // first and the new value second.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent.back()[0], t.current);
        EXPECT_EQ(sent.back()[1], t.fresh);
        answerAlert(0);
        settle();
        EXPECT_EQ(top<WESettingsViewController>(), menu) << "OK closes the form";
        // Typed secrets went on the wire only.
        for (const auto& secret : {t.current, t.wrong, t.fresh}) EXPECT_FALSE(log_.contains(secret)) << secret;
    }
}

TEST_P(SettingsFlow, LostAnswersAreReportedAndAnExpiredSessionOnlyByItsOwnAlert) {
    signIn();
    auto menu = openSettings();
    auto page = openForm(menu, 1);
    ASSERT_TRUE(page);
    auto form = top<WESettingzViewController>();
    fill(page, "demo1234", "newpass99", "newpass99");

    // Cut off mid-answer: the phone cannot tell whether the bank made the
    // change, so it never says it was not made, and the form goes.
    dispatcher_.scriptFault(sim::Fault::dropConnection("cp"));
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("MsgBox.SettingChanged.Unknown.Password"));
    EXPECT_TRUE(form->hudProgressBar()->isHidden());
    answerAlert(0);
    settle();
    EXPECT_EQ(top<WESettingsViewController>(), menu);
    // Sent once and not retried.
    EXPECT_EQ(received("cp"), 1u);
    page = openForm(menu, 1);
    ASSERT_TRUE(page);
    form = top<WESettingzViewController>();
    fill(page, "demo1234", "newpass99", "newpass99");

    // Expiry is ignorable here: the application's own alert is the only one.
    dispatcher_.scriptFault(sim::Fault::expired("cp"));
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("SessionExpires"));
    // No visible alert reads as a failed change.
    for (const auto& alert : kv::ui::AlertView::visibleAlerts())
        EXPECT_EQ(alert->message().find(text("MsgBox.SettingChanged.Failure")), std::string::npos);
    EXPECT_TRUE(form->hudProgressBar()->isHidden());
}

TEST_P(SettingsFlow, NewUserNameSignsInAgainWithoutWipingTheLocalData) {
    signIn();
    ASSERT_EQ(WAWappConfigs::Uzername(), "demo");
    // Username is the remembered name; Uzername follows each change.
    ASSERT_EQ(WAWappConfigs::Username(), "demo");  // remembered: "CacheUsername" is on in the seed
    const size_t deposits = OMDepositRepository::Current()->count();
    ASSERT_GT(deposits, 0u);
    auto menu = openSettings();
    auto page = openForm(menu, 0);
    ASSERT_TRUE(page);
    fill(page, "demo", "sara2024", "sara2024");
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("MsgBox.SettingChanged.Success"));
    answerAlert(0);
    EXPECT_EQ(WAWappConfigs::Uzername(), "sara2024");
    EXPECT_EQ(WAWappConfigs::Username(), "sara2024");
    EXPECT_FALSE(log_.contains("sara2024"));

    // With the remembered name off, only the last signed-in name follows.
    WAWappConfigs::setCahceUsername(false);
    page = openForm(menu, 0);
    fill(page, "sara2024", "sara2025", "sara2025");
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("MsgBox.SettingChanged.Success"));
    answerAlert(0);
    EXPECT_EQ(WAWappConfigs::Uzername(), "sara2025");
    EXPECT_EQ(WAWappConfigs::Username(), "sara2024");

    // Exit, then sign in under the new name: no question, the data stays.
    menu->onHeaderItemClicked(1);
    settle();
    // Header item A signs out. The alert it raises is confirmed, and the wait ends when only the
    // sign-in screen is on the stack.
    driver.tap(home->MyHeaderItemA());
    settle();
    answerAlert(0);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
    auto signIn = std::dynamic_pointer_cast<WASignInViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(signIn);
    settle();
    // The page offers the newest name even though Username still holds the one before it.
    EXPECT_EQ(signIn->ViewPageA()->txtUsername->text(), "sara2025") << "the page offers the new name";
    shoot("settings-renamed-sign-in");
    // The same name with Persian digits is the same customer: no question either.
    signIn->ViewPageA()->txtUsername->setText("sara\u06F2\u06F0\u06F2\u06F5");
    // A wrong password, so an answer alert comes. It must not be the recreate question either.
    signIn->ViewPageA()->txtPassword->setText("wrong-one");
    driver.tap(signIn->ViewPageA()->btnSignIn);
    settle();
    EXPECT_NE(alertText(), text("UIAlertView.Message.Recreate"));
    ASSERT_TRUE(runUntil([&] { return !signIn->isOpenPending() && alertText().has_value(); }));
    EXPECT_NE(alertText(), text("UIAlertView.Message.Recreate"));
    answerAlert(0);
    settle();
    signIn->ViewPageA()->txtUsername->setText("sara2025");
    // The password has not changed in this test.
    signIn->ViewPageA()->txtPassword->setText("demo1234");
    driver.tap(signIn->ViewPageA()->btnSignIn);
    settle();
    EXPECT_FALSE(alertText().has_value()) << "no question about wiping the data";
    ASSERT_TRUE(runUntil([&] { return stack() == hometest::kHome; }));
    EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
    // The first sign-in, the wrong-password attempt and this one.
    EXPECT_EQ(received("login"), 3u);
}

TEST_P(SettingsFlow, RestoreAsksThenLeavesTheSeedBehindAButtonlessAlert) {
    signIn();
    ASSERT_GT(OMDepositRepository::Current()->count(), 0u);
    auto card = OMCardRepository::Current()->items().front();
    card->setPIN("1234");
    card->setAccessible(true);
    auto menu = openSettings();
    auto page = menuOf(menu);

    driver.tap(page->button("btnRestore"));
    settle();
    EXPECT_EQ(alertText(), text("UIAlertView.Message.RestoreSettings"));
    auto question = kv::ui::TestDriver::topAlert();
    ASSERT_EQ(question->numberOfButtons(), 2);
    EXPECT_EQ(question->buttonTitleAtIndex(0), text("UIAlertView.Button.Yes"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), text("UIAlertView.Button.No"));
    shoot("restore-question");
    // Button 1 is No. Nothing is erased and the session stays open.
    answerAlert(1);
    EXPECT_GT(OMDepositRepository::Current()->count(), 0u) << "No changes nothing";
    EXPECT_TRUE(EXSession::Current()->isOpen());
    EXPECT_TRUE(card->IsAccessible());
    EXPECT_EQ(WAWappConfigs::Username(), "demo");

    driver.tap(page->button("btnRestore"));
    settle();
    // Button 0 is Yes. The buttonless alert that follows leaves the customer no way on.
    answerAlert(0);
    EXPECT_EQ(alertText(), text("UIAlertView.Message.AfterRestoreSettings"));
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->numberOfButtons(), 0);
    shoot("restore-alert");
    EXPECT_EQ(OMDepositRepository::Current()->count(), 0u);
    EXPECT_EQ(OMCardRepository::Current()->count(), 0u);
    EXPECT_FALSE(EXSession::Current()->isOpen());
    EXPECT_FALSE(EXSession::Current()->isRunnerActive());
    EXPECT_FALSE(card->IsAccessible());
    EXPECT_TRUE(card->PIN().empty());
    EXPECT_EQ(WAWappConfigs::Username(), "");
    // The database file is the seed's again, byte for byte.
    auto bytes = [](const std::string& path) {
        // Reads the whole file; a file that cannot be read gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto seed = kv::Bundle::pathForResource("kelvad", "db");
    ASSERT_FALSE(seed.empty());
    EXPECT_EQ(bytes(DTDataContext::Current()->databasePath()), bytes(seed));
}

TEST_P(SettingsFlow, ARestoreWhoseClearOutFailsKeepsNothingAndSaysSo) {
    signIn();
    auto card = OMCardRepository::Current()->items().front();
    card->setPIN("1234");
    card->setAccessible(true);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
        // The trigger makes every DELETE on transactions abort, so clearing that table row by row
        // cannot succeed.
        ASSERT_EQ(
            sqlite3_exec(
                db,
                "INSERT INTO transactions DEFAULT VALUES; CREATE TRIGGER keep BEFORE DELETE ON transactions BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    // Held from before the restore. After it, this object is empty and no current repository is
    // registered.
    auto deposits = OMDepositRepository::Current();
    auto page = menuOf(openSettings());
    driver.tap(page->button("btnRestore"));
    settle();
    answerAlert(0);
    // The seed took the file's place: the data is gone, and the text says
    // so, not that it could not be erased.
    EXPECT_EQ(alertText(), text("UIAlertView.Message.AfterRestoreSettings"));
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->numberOfButtons(), 0);
    shoot("restore-failure");
    // Nothing of the customer stays in memory; the file is the seed again.
    EXPECT_EQ(deposits->count(), 0u);
    EXPECT_FALSE(OMDepositRepository::hasCurrent());
    EXPECT_FALSE(card->IsAccessible());
    EXPECT_TRUE(card->PIN().empty());
    EXPECT_FALSE(EXSession::Current()->isOpen());
    EXPECT_EQ(WAWappConfigs::Username(), "");
    // A repository fetched now also has no rows.
    EXPECT_EQ(OMDepositRepository::Current()->count(), 0u);
}

class SettingsOnAPhoneThatCannotStore : public flowtest::CannotStore<settingstest::SettingsFixture> {
protected:
    // The process starts again on home.
    void reopen() override { home = top<WASquareViewController>(); }
};

// A phone that cannot store cannot erase: the restore touches nothing, says
// why in the storage's words, and lets the customer close it and go on,
// still signed in.
TEST_P(SettingsOnAPhoneThatCannotStore, RestoreErasesNothingAndSaysWhyInAnAlertThatCloses) {
    signIn();
    // Each kind of storage fault is made, the restore is tried, and the fault is mended before the
    // next kind.
    for (const Fault kind : kFaults) {
        SCOPED_TRACE(nameOf(kind));
        ASSERT_NO_FATAL_FAILURE(makeFault(kind));
        // Snapshot of the file's bytes; the restore must leave them the same.
        const std::string stored = databaseBytes();
        ASSERT_FALSE(stored.empty());
        const size_t deposits = OMDepositRepository::Current()->count();
        ASSERT_GT(deposits, 0u);
        auto card = OMCardRepository::Current()->items().front();
        card->setAccessible(true);
        auto menu = openSettings();
        ASSERT_TRUE(menu);
        driver.tap(menuOf(menu)->button("btnRestore"));
        settle();
        ASSERT_EQ(alertText(), text("UIAlertView.Message.RestoreSettings"));
        answerAlert(0);
        settle();

        // The full-storage fault has its own text; every other kind reads as read-only.
        const char* key = kind == Fault::FullStorage ? "UIAlertView.Message.RestoreStorageFull"
                                                     : "UIAlertView.Message.RestoreReadOnly";
        EXPECT_NE(text(key), key);
        EXPECT_EQ(alertText(), text(key));
        auto alert = kv::ui::TestDriver::topAlert();
        ASSERT_TRUE(alert);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), text("UIAlertView.Button.OK"));
        picture(std::string("restore-refused-") + nameOf(kind));
        // Tapping the single OK closes the alert and returns to the menu with nothing changed.
        driver.tapPanelButton(0);
        settle();
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(top<WESettingsViewController>(), menu);
        EXPECT_TRUE(EXSession::Current()->isOpen());
        EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
        EXPECT_TRUE(card->IsAccessible());
        EXPECT_EQ(WAWappConfigs::Username(), "demo");
        EXPECT_EQ(WAWappConfigs::Uzername(), "demo");
        EXPECT_EQ(databaseBytes(), stored);
        ASSERT_NO_FATAL_FAILURE(mendFault());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsOnAPhoneThatCannotStore, ::testing::Values("fa", "en"));

TEST_P(SettingsFlow, WelcomePageShowsThePreviousSignIn) {
    signIn();
    const auto last = EXSession::Current()->LastLogin();
    // The widget needs a previous sign-in time to show.
    ASSERT_FALSE(DateExtender::isNull(last)) << "the demo customer signed in before";
    auto widget = findWelcome(home->ViewPageA);
    ASSERT_TRUE(widget) << "placed by home's welcome page layout";
    ASSERT_TRUE(widget->lblLabel());
    const auto shown = widget->lblLabel()->text();
    EXPECT_EQ(widget->lblCaption()->text(), text("LastLogin"));
    if (language() == "fa") {
        EXPECT_EQ(shown.rfind("۱۴۰۲/۱۲/۲۹", 0), 0u) << shown;  // 2024-03-19 in the Persian calendar
        // In fa no ASCII digit appears anywhere in the label.
        EXPECT_EQ(shown.find_first_of("0123456789"), std::string::npos) << shown;
    } else {
        EXPECT_EQ(shown.rfind("2024/03/19", 0), 0u) << shown;
    }
    // The widget is shown, not only placed.
    EXPECT_FALSE(widget->isHidden());
    shoot("home-welcome-widget");
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsFlow, ::testing::Values("fa", "en"));

}  // namespace
