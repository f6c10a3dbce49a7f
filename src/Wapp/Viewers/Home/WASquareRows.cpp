/*
 * Holds home's row helpers: display text, titles and the name-number toggle, the navigation stack,
 * and the rename, delete and menu dialogs.
 */
#include "src/Wapp/Viewers/Home/WASquareRows.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "plavet/Extenders/UIActionSheetExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewController.h"
#include "src/Wapp/WAWapp.h"

namespace WASquareRows {

bool persian() { return Extender::isPersianInterface(); }

std::string shown(const std::string& text) { return persian() ? USString::persianizeDigitsInString(text) : text; }

// Name "" and number "1234" give "1234", with Persian digits in a Persian interface. A non-empty
// name is shown in place of the number.
std::string titleOf(const std::string& name, const std::string& number) { return shown(name.empty() ? number : name); }

void toggle(VWViewCell& cell, const std::string& name, const std::string& number) {
    if (name.empty()) return;
    // The label is compared with the shown number, not the raw one, so the test holds whether or
    // not the digits were persianized.
    cell.lblHeader()->setText(cell.lblHeader()->text() == shown(number) ? shown(name) : shown(number));
}

std::shared_ptr<kv::ui::NavigationController> navigation() {
    auto app = WAWapp::Current();
    return app ? app->NavigationController() : nullptr;
}

void askName(const std::string& current, std::function<void(const std::string&)> rename) {
    auto nav = navigation();
    if (!nav) return;
    auto dialog = std::make_shared<DGNameEditViewController>(current);
    // A result that is not text reaches rename as the empty text. With no navigation stack the
    // dialog is never pushed and rename is never called.
    dialog->setOnViewControllerClosed([rename = std::move(rename)](const kv::ObjectPtr&, const kv::Value& result) {
        rename(result.text() ? *result.text() : std::string());
    });
    nav->pushViewController(dialog, true);
}

void askDelete(std::function<void()> remove) {
    UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("UIAlertView.Message.OnDelete"), std::move(remove));
}

std::shared_ptr<kv::ui::ActionSheet> sheet(const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate,
                                           const std::vector<const char*>& keys) {
    auto menu = UIActionSheetExtender::initWithDelegate(delegate);
    for (const char* key : keys) menu->addButtonWithTitle(CELocalizedText::textForKey(key));
    const int cancel = menu->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    // Cancel is added after every key. The index returned for it becomes the destructive index,
    // which the pages compare against to ignore Cancel.
    menu->setDestructiveButtonIndex(cancel);
    return menu;
}

}  // namespace WASquareRows
