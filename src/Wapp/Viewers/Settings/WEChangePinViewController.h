#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Shared/WECredentialScreen.h"

// Changes one card's PIN. The card comes with the secrets the card security
// dialog put on it just before; the request carries those (the current PIN
// the bank checks is the dialog's) and the new PIN. A confirmed change makes
// the card inaccessible at once, its secrets wiped, so its next use asks for
// them again.
class WEChangePinViewController : public WECredentialScreen {
public:
    explicit WEChangePinViewController(std::shared_ptr<OMCard> card);
    static std::shared_ptr<WEChangePinViewController> initWithCard(std::shared_ptr<OMCard> card) {
        return std::make_shared<WEChangePinViewController>(std::move(card));
    }
    // The card list's way in: the card security dialog first, presented
    // modally on the application's stack; its "Done" pushes the form there.
    static void openForCard(const std::shared_ptr<OMCard>& card);

    const std::shared_ptr<OMCard>& Card() const { return card_; }
    const WECredentialKind& Kind() const override;

protected:
    void proceed(const std::string& oldValue, const std::string& newValue) override;
    void changed(const std::string& oldValue, const std::string& newValue) override;
    void changeUnknown(const std::string& oldValue, const std::string& newValue) override;

private:
    std::shared_ptr<OMCard> card_;
};
