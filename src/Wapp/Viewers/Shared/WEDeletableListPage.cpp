#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "plavet/Extenders/UIActionSheetExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"

void WEDeletableListPage::onListItemLongPressed(kv::ui::GestureRecognizer& gesture) {
    if (gesture.state() != kv::ui::GestureState::Ended || !MyTable()) return;
    auto path = MyTable()->indexPathForRowAtPoint(gesture.locationInView(MyTable().get()));
    if (!path) return;
    auto cell = MyTable()->cellForRowAtIndexPath(*path);
    auto entity = cell ? entityById(cell->tag()) : nullptr;
    if (!entity) return;
    auto sheet = UIActionSheetExtender::initWithDelegate(sharedSelf(this));
    sheet->addButtonWithTitle(CELocalizedText::textForKey("PopupMenu.DeleteItem"));
    sheet->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    sheet->setDestructiveButtonIndex(1);
    sheet->setObjectTag(entity);
    sheet->showInView(self());
}

void WEDeletableListPage::actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) {
    if (buttonIndex != 0) return;
    auto entity = std::dynamic_pointer_cast<OMEntity>(sheet.ObjectTag());
    if (!entity) return;
    auto weak = weakSelf(this);
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey("UIAlertView.Message.OnDelete"));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.Yes"));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.No"));
    alert->setOnDismissed([weak, entity](int index) {
        auto page = weak.lock();
        if (index != 0 || !page) return;
        page->removeEntity(entity);
        page->setDataSource(page->storedRows());
        if (page->MyTable()) page->MyTable()->reloadData();
    });
    alert->show();
}
