#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "plavet/UI/ZNTextField.h"
#include "plavet/UI/ZNView.h"

// A text field that, while the customer types, lists under itself the
// candidates (CollectionSet) that begin with what the field would hold, and
// takes a suggestion's text when one is tapped. The yellow panel is a child
// of the field placed just below it, laid out once from the field's frame.
class UXAutoCompleteTextField : public ZNTextField,
                                public kv::ui::TableViewDataSource,
                                public kv::ui::TableViewDelegate {
public:
    static constexpr double kPanelHeight = 120;

    UXAutoCompleteTextField();
    explicit UXAutoCompleteTextField(const kv::ui::Rect& frame);
    // A field made in code, with its panel.
    static std::shared_ptr<UXAutoCompleteTextField> create(const kv::ui::Rect& frame);

    const std::shared_ptr<ZNView>& SuggestionView() const { return suggestionView_; }
    const std::shared_ptr<kv::ui::TableView>& SuggestionList() const { return suggestionList_; }
    const std::vector<std::string>& CollectionSet() const { return collectionSet_; }
    void setCollectionSet(std::vector<std::string> candidates) { collectionSet_ = std::move(candidates); }
    const std::vector<std::string>& SuggestionSet() const { return suggestionSet_; }
    // Always zero: a form page keeps no extra room under the field.
    kv::ui::Size SuggestionListSize() const { return {0, 0}; }

    // Every candidate that begins with the text (exact, case-sensitive), in
    // the candidates' order; an empty text matches none.
    void searchCollectionSetWithSubstring(const std::string& text);
    // Shows the panel, suggests for the text the edit would give; YES.
    bool onShouldChangeCharactersInRange(kv::ui::TextRange range, const std::string& replacement);

    // --- the page's edit question and the form page's keyboard cue
    bool answersEditsItself() const override { return true; }
    bool onShouldChangeCharacters(kv::ui::TextRange range, const std::string& replacement) override {
        return onShouldChangeCharactersInRange(range, replacement);
    }
    double keyboardReserveHeight() const override { return SuggestionListSize().height; }
    void keyboardDidShowForField() override;

    // --- the suggestion table
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    // Touches reach the panel while it shows, though it lies outside the field.
    bool pointInside(const kv::ui::Point& point) const override;
    void awakeFromNib() override;

private:
    void makeSuggestionPanel();

    std::shared_ptr<ZNView> suggestionView_;
    std::shared_ptr<kv::ui::TableView> suggestionList_;
    std::vector<std::string> collectionSet_;
    std::vector<std::string> suggestionSet_;
};
