// Signed in as "demo" and on home: what the settings and card PIN flows share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "halvik/Extenders/Extender.h"
#include "platform/ui/NavigationController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewPage.h"
#include "src/Wapp/Viewers/Shared/WECredentialViewPage.h"
#include "tests/flows/home/HomeFixture.h"

namespace settingstest {

class SettingsFixture : public hometest::HomeFixture {
protected:
    void settle() {
        driver.settle();
        kv::RunLoop::Current().runUntilIdle();
    }
    template <class T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(app->NavigationController()->topViewController());
    }
    // From home's main menu.
    std::shared_ptr<WESettingsViewController> openSettings() {
        swipeTo(1);
        driver.tap(home->ViewPageE->button("btnSettings"));
        settle();
        return top<WESettingsViewController>();
    }
    static std::shared_ptr<WESettingsViewPage> menuOf(const std::shared_ptr<WESettingsViewController>& menu) {
        return menu ? std::dynamic_pointer_cast<WESettingsViewPage>(menu->ViewPage()) : nullptr;
    }
    // Empties the three fields and types what is given, as the customer would.
    void fill(const std::shared_ptr<WECredentialViewPage>& page, const std::string& oldValue,
              const std::string& newValue, const std::string& neoValue) {
        const std::pair<std::shared_ptr<GTTextField>, std::string> entries[] = {
            {page->OldField(), oldValue}, {page->NewField(), newValue}, {page->NeoField(), neoValue}};
        for (const auto& [field, value] : entries) {
            driver.clear(field->TextCoeur());
            if (!value.empty()) driver.type(field->TextCoeur(), value);
        }
        driver.resignFocus();
    }
    // Taps the change button and answers the alert it shows (none: "").
    std::string change(const std::shared_ptr<WECredentialViewPage>& page) {
        driver.tap(page->btnChange);
        settle();
        auto shown = alertText();
        if (!shown) return "";
        answerAlert(0);
        return *shown;
    }
    // The length message as the customer reads it, bounds given in both forms.
    std::string lengthText(const std::string& key, const std::string& min, const std::string& max,
                           const std::string& minFa, const std::string& maxFa) const {
        const bool fa = language() == "fa";
        return Extender::replace(Extender::replace(text(key), "{0}", fa ? minFa : min), "{1}", fa ? maxFa : max);
    }
    // The commands of a word the bank got, each as its words after the word itself.
    std::vector<std::vector<std::string>> argsOf(const std::string& word) const {
        std::vector<std::vector<std::string>> out;
        for (auto& c : dispatcher_.received())
            if (!c.isSignIn && c.word() == word) out.emplace_back(c.words.begin() + 3, c.words.end());
        return out;
    }
};

}  // namespace settingstest
