#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "src/Wapp/Viewers/Shared/WECredentialViewPage.h"

// The card PIN form's page (layout "WEChangePinViewPage"), headed by the
// card whose PIN it changes.
class WEChangePinViewPage : public WECredentialViewPage {
public:
    std::shared_ptr<kv::ui::Label> lblCard;
    std::shared_ptr<GTTextField> txtOldPin;
    std::shared_ptr<GTTextField> txtNewPin;
    std::shared_ptr<GTTextField> txtNeoPin;

    std::shared_ptr<GTTextField> OldField() const override { return txtOldPin; }
    std::shared_ptr<GTTextField> NewField() const override { return txtNewPin; }
    std::shared_ptr<GTTextField> NeoField() const override { return txtNeoPin; }

    void ctor() override;
    const kv::ui::Connections& connections() const override;
};
