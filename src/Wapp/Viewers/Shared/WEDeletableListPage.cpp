/*
 * Helpers that every deletable list shares, whatever it lists. pressedRow maps a finished long
 * press to a table row, offerDelete shows the delete sheet, and askDelete puts the Yes/No
 * question. The page template calls them in that order.
 */
#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"

#include "platform/ui/TableView.h"
#include "plavet/Extenders/UIActionSheetExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"

namespace WEDeletableList {

std::optional<int> pressedRow(const VWListView& page, kv::ui::GestureRecognizer& gesture) {
    const auto& table = page.MyTable();
    // Only an Ended gesture counts, so the earlier phases of the same press return nothing.
    if (gesture.state() != kv::ui::GestureState::Ended || !table) return std::nullopt;
    auto path = table->indexPathForRowAtPoint(gesture.locationInView(table.get()));
    if (!path) return std::nullopt;
    return path->row;
}

void offerDelete(const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate, const kv::ui::ViewPtr& view) {
    auto sheet = UIActionSheetExtender::initWithDelegate(delegate);
    // Delete is added first, at index 0, which is the index the page's sheet handler tests for.
    sheet->addButtonWithTitle(CELocalizedText::textForKey("PopupMenu.DeleteItem"));
    sheet->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    sheet->setDestructiveButtonIndex(1);
    sheet->showInView(view);
}

void askDelete(std::function<void()> remove) {
    UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("UIAlertView.Message.OnDelete"), std::move(remove));
}

}  // namespace WEDeletableList
