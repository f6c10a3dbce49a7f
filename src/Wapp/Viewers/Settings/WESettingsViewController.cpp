#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWappConfigs.h"

void WESettingsViewController::restoreSettings() {
    auto question = UIAlertViewExtender::createWithBlocks();
    question->setMessage(CELocalizedText::textForKey("UIAlertView.Message.RestoreSettings"));
    question->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.Yes"));
    question->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.No"));
    question->setOnDismissed([](int index) {
        if (index != 0) return;
        // The cards' secrets are wiped while the cards are still listed:
        // emptying the list first would leave them in memory.
        OMCardRepository::Current()->resetAccessibility();
        const bool cleared = WAHelper::clearDB();
        if (cleared) DTDataContext::recreate();
        EXSession::Current()->shut();
        WAWappConfigs::setUsername("");
        UIAlertViewExtender::initNoKeyWithMessage(
            CELocalizedText::textForKey(cleared ? "UIAlertView.Message.AfterRestoreSettings"
                                                : "UIAlertView.Message.RestoreFailure"))
            ->show();
    });
    question->show();
}
