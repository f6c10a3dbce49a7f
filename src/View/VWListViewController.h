#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "plavet/Validation/ZNValidatorList.h"
#include "src/Core/Utilitys/CETitleValue.h"

class GTTextField;

// The one pick-list screen: presented modally, it lets the customer pick one
// item of a list or, as a combo box, type a value that is not in the list
// and confirm it with "Done". It closes itself, then runs OnItemSelected
// (a row picked) or OnItemInserted (a typed value that passed the
// validators, in ASCII digits); cancel closes it and runs neither. Screens
// configure it and never derive from it.
class VWListViewController : public kv::ui::ViewController,
                             public kv::ui::TableViewDataSource,
                             public kv::ui::TableViewDelegate,
                             public kv::ui::TextFieldDelegate {
public:
    enum Type : int { kListOnly = 0, kComboBox = 1 };
    using ItemSelectedHandler = std::function<void(const CETitleValuePtr&)>;
    using ItemInsertedHandler = std::function<void(const std::string&)>;
    using Items = std::vector<CETitleValuePtr>;

    // Arguments: "ViewName" (the title) and "TextHint" (the entry's placeholder).
    static std::shared_ptr<VWListViewController> initAsListOnlyWithDataSourceAndViewName(Items items,
                                                                                         const std::string& viewName);
    static std::shared_ptr<VWListViewController> initAsListOnlyWithDataSourceAndArgs(Items items,
                                                                                     const kv::Dictionary& args);
    static std::shared_ptr<VWListViewController> initAsComboBoxWithDataSourceAndArgs(Items items,
                                                                                     const kv::Dictionary& args);
    static std::shared_ptr<VWListViewController> initAsComboBoxWithDataSourceAndViewName(Items items,
                                                                                         const std::string& viewName);
    // The layout of a type: "VWLVListOnlyController" or "VWLVComboBoxController",
    // with "R" on a tall screen.
    static std::string getNibNameWithViewType(int type);

    explicit VWListViewController(const std::string& nibName = "");

    int ViewType() const { return viewType_; }
    const Items& DataSource() const { return dataSource_; }
    const std::string& ViewNameText() const { return viewNameText_; }
    const std::string& HintText() const { return hintText_; }
    const CETitleValuePtr& SelectedItem() const { return selectedItem_; }
    const ItemSelectedHandler& OnItemSelected() const { return onItemSelected_; }
    void setOnItemSelected(ItemSelectedHandler handler) { onItemSelected_ = std::move(handler); }
    const ItemInsertedHandler& OnItemInserted() const { return onItemInserted_; }
    void setOnItemInserted(ItemInsertedHandler handler) { onItemInserted_ = std::move(handler); }
    // The keyboard of the typed entry: the numbers-and-punctuation page unless
    // the screen names the pad its numbers take (a card's, a deposit's).
    kv::ui::KeyboardType EntryKeyboardType() const { return entryKeyboardType_; }
    void setEntryKeyboardType(kv::ui::KeyboardType type) { entryKeyboardType_ = type; }

    const std::shared_ptr<kv::ui::TableView>& TableView() const { return tableView_; }
    const std::shared_ptr<kv::ui::Label>& ViewName() const { return viewName_; }
    const std::shared_ptr<kv::ui::Button>& HeaderItemA() const { return headerItemA_; }
    const std::shared_ptr<kv::ui::Button>& HeaderItemB() const { return headerItemB_; }
    const std::shared_ptr<GTTextField>& txtItem() const { return txtItem_; }

    // Checks of the typed entry, run only by "Done", in insertion order.
    const ZNValidatorList::Validators& Validators() const { return validators_.validators(); }
    void includeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
        validators_.includeValidator(validator);
    }
    void excludeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
        validators_.excludeValidator(validator);
    }
    bool validate() const { return validators_.validate(); }

    void headerItemA_Clicked(const kv::ObjectPtr& sender);
    void headerItemB_Clicked(const kv::ObjectPtr& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    bool textFieldShouldReturn(kv::ui::TextField& field) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(VWListViewController)

    const kv::ui::Connections& connections() const override;

private:
    static std::shared_ptr<VWListViewController> make(int type, Items items, std::string viewName, std::string hint);

    int viewType_ = kListOnly;
    Items dataSource_;
    std::string viewNameText_;
    std::string hintText_;
    ZNValidatorList validators_;
    CETitleValuePtr selectedItem_;
    ItemSelectedHandler onItemSelected_;
    ItemInsertedHandler onItemInserted_;
    kv::ui::KeyboardType entryKeyboardType_ = kv::ui::KeyboardType::NumbersAndPunctuation;
    std::shared_ptr<kv::ui::TableView> tableView_;
    std::shared_ptr<kv::ui::Label> viewName_;
    std::shared_ptr<kv::ui::Button> headerItemA_;
    std::shared_ptr<kv::ui::Button> headerItemB_;
    std::shared_ptr<GTTextField> txtItem_;
};
