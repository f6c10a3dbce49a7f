/*
 * Binds the card PIN page's label and its three PIN fields by outlet name. It heads the page with
 * the card's caption, which it takes from the card security dialog.
 */
#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"

void WEChangePinViewPage::ctor() {
    WECredentialViewPage::ctor();
    // The caption is set only when the label outlet is bound and the page's screen is a PIN form
    // that holds a card. Otherwise the label keeps its layout text.
    auto form = std::dynamic_pointer_cast<WEChangePinViewController>(screen());
    if (lblCard && form && form->Card()) lblCard->setText(DGCardSecurityViewController::cardCaption(*form->Card()));
}

const kv::ui::Connections& WEChangePinViewPage::connections() const {
    static const kv::ui::Connections table(WECredentialViewPage::connections(),
                                           {
                                               kv::ui::outlet("lblCard", &WEChangePinViewPage::lblCard),
                                               kv::ui::outlet("txtOldPin", &WEChangePinViewPage::txtOldPin),
                                               kv::ui::outlet("txtNewPin", &WEChangePinViewPage::txtNewPin),
                                               kv::ui::outlet("txtNeoPin", &WEChangePinViewPage::txtNeoPin),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WEChangePinViewPage);
