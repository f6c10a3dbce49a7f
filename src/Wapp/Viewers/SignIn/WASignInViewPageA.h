#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNTextField.h"
#include "src/View/VWPageOf.h"

class WASignInViewController;

// Sign-in page A: user name, password (secure entry), the sign-in button and
// the language button.
class WASignInViewPageA : public VWFormViewOf<WASignInViewController> {
public:
    static constexpr uint32_t kMaxCredentialLength = 15;

    std::shared_ptr<ZNTextField> txtUsername, txtPassword;
    std::shared_ptr<kv::ui::Button> btnSignIn, imgLocale;
    std::shared_ptr<kv::ui::Label> lblUsername, lblPassword, lblWelcome;

    void ctor() override;
    void onViewDidAppear(bool animated) override;

    void btnSignIn_Clicked(const kv::ObjectPtr& sender);
    void imgLocale_Clicked(const kv::ObjectPtr& sender);

    // Every character is a letter a-z, a digit, ":", ".", "/" or "-"; "" is valid.
    static bool isUrlValid(const std::optional<std::string>& url);

    const kv::ui::Connections& connections() const override;
};
