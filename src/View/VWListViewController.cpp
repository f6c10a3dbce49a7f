/*
 * Builds and runs the modal pick list. Each factory goes through make, which picks the layout for
 * the type and screen, stores the items, title and hint, and empties the validator list.
 * viewDidLoad connects the table to the controller and styles "Done". Each viewWillAppear refills
 * the outlets from the stored text and hides "Done" on a list-only screen. A picked row, or a
 * typed value that passed validation, reaches its handler only from the completion of the
 * dismissal.
 */
#include "src/View/VWListViewController.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/UI/GTDigitText.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/Gadgets/GTTextField.h"

namespace {

// No blank, "#", ":" or "," in a typed piece.
const std::string kCommandSafePattern = "^[^\\s#:,]*$";

// Answers the text under the key, or an empty string when the key is missing or its value is not
// text, so a missing "TextHint" gives an empty hint.
std::string textArgument(const kv::Dictionary& args, const std::string& key) {
    auto it = args.find(key);
    return it != args.end() && it->second.isText() ? it->second.asText() : std::string();
}

}  // namespace

VWListViewController::VWListViewController(const std::string& nibName) : kv::ui::ViewController(nibName) {}

std::shared_ptr<VWListViewController> VWListViewController::make(int type, Items items, std::string viewName,
                                                                 std::string hint) {
    // The layout depends on type and screen: kComboBox on a tall screen gives
    // "VWLVComboBoxControllerR".
    auto chooser = std::make_shared<VWListViewController>(getNibNameWithViewType(type));
    chooser->dataSource_ = std::move(items);
    chooser->viewNameText_ = std::move(viewName);
    chooser->hintText_ = std::move(hint);
    // The list starts empty; a screen adds its checks with includeValidator after make returns.
    chooser->validators_.setValidators({});
    chooser->viewType_ = type;
    return chooser;
}

std::shared_ptr<VWListViewController> VWListViewController::initAsListOnlyWithDataSourceAndViewName(
    Items items, const std::string& viewName) {
    // The ViewName factories give no hint text.
    return make(kListOnly, std::move(items), viewName, "");
}

std::shared_ptr<VWListViewController> VWListViewController::initAsListOnlyWithDataSourceAndArgs(
    Items items, const kv::Dictionary& args) {
    return make(kListOnly, std::move(items), textArgument(args, "ViewName"), textArgument(args, "TextHint"));
}

std::shared_ptr<VWListViewController> VWListViewController::initAsComboBoxWithDataSourceAndArgs(
    Items items, const kv::Dictionary& args) {
    return make(kComboBox, std::move(items), textArgument(args, "ViewName"), textArgument(args, "TextHint"));
}

std::shared_ptr<VWListViewController> VWListViewController::initAsComboBoxWithDataSourceAndViewName(
    Items items, const std::string& viewName) {
    return make(kComboBox, std::move(items), viewName, "");
}

std::string VWListViewController::getNibNameWithViewType(int type) {
    // Any type other than kListOnly gets the combo-box layout.
    const std::string name = type == kListOnly ? "VWLVListOnlyController" : "VWLVComboBoxController";
    return kv::ui::Screen::Current().prefersTallLayouts() ? name + "R" : name;
}

void VWListViewController::viewDidLoad() {
    kv::ui::ViewController::viewDidLoad();
    auto me = kv::sharedSelf(this);
    if (tableView_) {
        tableView_->setDataSource(me);
        tableView_->setDelegate(me);
    }
    // The button is styled on every load, but whether it shows is settled in viewWillAppear by the
    // type.
    if (headerItemB_) {
        headerItemB_->setBackgroundImage(UIImageExtender::stretchableNamed("confirm.png"), kv::ui::ControlStateNormal);
        headerItemB_->setTitleColor(kv::ui::Color::white(), kv::ui::ControlStateNormal);
        headerItemB_->setTitleShadowColor(kv::ui::Color::black(), kv::ui::ControlStateNormal);
        headerItemB_->setHidden(false);
        headerItemB_->setTitle(CELocalizedText::textForKey("Done"), kv::ui::ControlStateNormal);
    }
}

void VWListViewController::viewWillAppear(bool animated) {
    kv::ui::ViewController::viewWillAppear(animated);
    if (tableView_) tableView_->setBackgroundColor(kv::ui::Color::clear());
    if (viewName_) viewName_->setText(viewNameText_);
    // Only the combo box shows "Done", because a list-only screen has no typed value to confirm.
    if (headerItemB_) headerItemB_->setHidden(viewType_ == kListOnly);
    if (txtItem_) {
        // The controller takes the field's events, textFieldShouldReturn among them.
        txtItem_->setTextFieldEventHandler(kv::sharedSelf(this));
        if (auto field = txtItem_->TextCoeur()) {
            field->setPlaceholder(hintText_);
            field->setKeyboardType(entryKeyboardType_);
            // The typed value goes into a command: its separators are refused.
            field->setPattern(kCommandSafePattern);
        }
        // Digits show in Persian form here; headerItemB_Clicked turns them back into ASCII before
        // handing the text on.
        txtItem_->setPersianizeDigits(true);
    }
}

int VWListViewController::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    // The section is ignored, so every section reports the full item count.
    return static_cast<int>(dataSource_.size());
}

std::shared_ptr<kv::ui::TableViewCell> VWListViewController::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    static const std::string kIdentifier = "Cell";
    // A reused cell is refilled; when none is free, a default-style cell is made under the same
    // identifier.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) cell = std::make_shared<kv::ui::TableViewCell>(kv::ui::TableViewCellStyle::Default, kIdentifier);
    const auto row = static_cast<size_t>(indexPath.row);
    // A row past the end gives no item, and the cell then shows an empty title.
    const auto& item = row < dataSource_.size() ? dataSource_[row] : nullptr;
    cell->textLabel()->setText(USString::persianizeDigitsInString(item ? item->Title() : std::string()));
    cell->textLabel()->setTextAlignment(kv::ui::TextAlignment::Natural);
    return cell;
}

void VWListViewController::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    // A row index outside the items is ignored, so no handler runs.
    if (row >= dataSource_.size()) return;
    // The item is stored before the dismissal, so SelectedItem answers it from then on.
    selectedItem_ = dataSource_[row];
    // Closed first, so the closure may present another screen or an alert.
    dismissModalViewControllerAnimated(true, [handler = onItemSelected_, item = selectedItem_] {
        if (handler) handler(item);
    });
}

// Cancel only closes the screen; neither handler runs.
void VWListViewController::headerItemA_Clicked(const kv::ObjectPtr&) { dismissModalViewControllerAnimated(true); }

void VWListViewController::headerItemB_Clicked(const kv::ObjectPtr&) {
    if (!validate()) return;  // the failing validator's alert shows
    // The typed text in ASCII digits, whatever digits the keyboard gave.
    const std::string typed = GTDigitText::toAscii(txtItem_ ? txtItem_->Value().value_or("") : std::string());
    dismissModalViewControllerAnimated(true, [handler = onItemInserted_, typed] {
        if (handler) handler(typed);
    });
}

bool VWListViewController::textFieldShouldReturn(kv::ui::TextField& field) {
    // Return only hides the keyboard; it does not confirm the entry as "Done" would.
    field.resignFirstResponder();
    return false;
}

const kv::ui::Connections& VWListViewController::connections() const {
    // The outlet and action names must match those the layouts connect; each action name ends in a
    // colon.
    static const kv::ui::Connections table(
        kv::ui::ViewController::connections(),
        {
            kv::ui::outlet("TableView", &VWListViewController::tableView_),
            kv::ui::outlet("ViewName", &VWListViewController::viewName_),
            kv::ui::outlet("HeaderItemA", &VWListViewController::headerItemA_),
            kv::ui::outlet("HeaderItemB", &VWListViewController::headerItemB_),
            kv::ui::outlet("txtItem", &VWListViewController::txtItem_),
            kv::ui::action("headerItemA_Clicked:", &VWListViewController::headerItemA_Clicked),
            kv::ui::action("headerItemB_Clicked:", &VWListViewController::headerItemB_Clicked),
        });
    return table;
}

KV_UI_REGISTER_CLASS(VWListViewController);
