#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWappConfigs.h"

void WESettingsViewController::restoreSettings() {
    UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("UIAlertView.Message.RestoreSettings"), [] {
        // A phone that cannot store cannot erase either: the clear-out would
        // fail, and its fallback would remove the file without room or leave
        // to put the seed in its place. Nothing is touched, the customer
        // stays signed in and reads why.
        if (auto context = DTDataContext::Current(); context) {
            if (const DTStorage storage = context->storage(); storage != DTStorage::Writable) {
                UIAlertViewExtender::popup(CELocalizedText::textForKey(storage == DTStorage::Full
                                                                           ? "UIAlertView.Message.RestoreStorageFull"
                                                                           : "UIAlertView.Message.RestoreReadOnly"));
                return;
            }
        }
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
}
