/*
 * Runs the rename dialog. On load it fills the page's name field with the name it was given and
 * sets the placeholder, and on each appearance it titles the header. On Done it checks the typed
 * text before closing with that text as the result.
 */
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"
#include "src/Wapp/WAHelper.h"

DGNameEditViewController::DGNameEditViewController(std::string name) : name_(std::move(name)) {}

void DGNameEditViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<DGNameEditViewPage>("DGNameEditViewPage");
    if (!page) return;
    showDoneItem();
    auto& field = *page->txtName->TextCoeur();
    field.setText(name_);
    page->txtName->setTextFieldEventHandler(page);
    field.setPlaceholder(CELocalizedText::textForKey("EntityName"));
}

void DGNameEditViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("EntityName"));
}

// Back only pops the dialog. closeWithResult is not called, so no result is produced for the
// opener.
void DGNameEditViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    if (tag == kHeaderItemBack) {
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    } else if (tag == kHeaderItemDone) {
        // The name shows in the lists: a direction control would show it as another.
        if (auto page = this->page();
            page &&
            !WAHelper::acceptsAsText({{CELocalizedText::textForKey("EntityName"), page->txtName->TextCoeur()->text()}}))
            return;
        // The result is read when closing runs. The field's Value(), or the empty text when it has
        // none, is stored in name_ and handed back.
        closeWithResult([this] {
            if (auto page = this->page()) name_ = page->txtName->TextCoeur()->Value().value_or("");
            return kv::Value(name_);
        });
    }
}
