#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WECredentialScreen;

// The page of the secret-changing forms: the current, new and repeated value,
// the show box and the change button. Each form's page names its fields.
class WECredentialViewPage : public VWFormViewOf<WECredentialScreen> {
public:
    std::shared_ptr<GTCheckBox> cbxShowHide;
    std::shared_ptr<kv::ui::Button> btnChange;

    virtual std::shared_ptr<GTTextField> OldField() const = 0;
    virtual std::shared_ptr<GTTextField> NewField() const = 0;
    virtual std::shared_ptr<GTTextField> NeoField() const = 0;

    // The length message of the form: both bounds, digits in the interface's form.
    static std::string lengthMessage(const std::string& key, const std::string& minKey, const std::string& maxKey);

    void ctor() override;
    void btnChange_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    // Hides the three values unless the show box is ticked; the box shows
    // them on screen only.
    void applyShowHide();
};
