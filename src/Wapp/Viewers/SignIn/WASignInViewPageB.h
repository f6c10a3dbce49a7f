#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WASignInViewController;

// Sign-in page B: the server address (shown only when the registry switch
// "ServerUrlVisible" is on), the box that remembers the user name, and the
// fill-out action of the demo.
class WASignInViewPageB : public VWFormViewOf<WASignInViewController> {
public:
    std::shared_ptr<GTTextField> txtServerUrl;
    std::shared_ptr<GTCheckBox> cbxUsername;
    std::shared_ptr<kv::ui::Button> btnFillOut;
    std::shared_ptr<kv::ui::Label> lblServerUrl;

    void ctor() override;

    // The demo account: both values from the environment of the run
    // (KELVAD_DEMO_USERNAME, KELVAD_DEMO_PASSWORD), never from the bundle;
    // none unless both are set.
    static std::optional<std::pair<std::string, std::string>> testAccount();

    bool isUsernameChecked() const;
    // The box's change: remembered, and unticking forgets the stored name.
    void cbxUsername_Changed(bool checked);
    void onFillOut_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
