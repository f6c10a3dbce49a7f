/*
 * A text field with a suggestion panel under it, built once by create or awakeFromNib, with the
 * field as delegate and data source of the panel's table. Each edit a page passes through
 * onShouldChangeCharacters recomputes the prefix matches into suggestionSet_ and reloads the
 * table; tapping a row copies its text into the field and hides the panel.
 */
#include "plavet/UX/UXAutoCompleteTextField.h"

#include "platform/foundation/Text.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableViewCell.h"

namespace {
const std::string kRowIdentifier = "AutoCompleteRowIdentifier";
}

UXAutoCompleteTextField::UXAutoCompleteTextField() = default;

UXAutoCompleteTextField::UXAutoCompleteTextField(const kv::ui::Rect& frame) : ZNTextField(frame) {}

std::shared_ptr<UXAutoCompleteTextField> UXAutoCompleteTextField::create(const kv::ui::Rect& frame) {
    // create and awakeFromNib are the only places the panel is built; the plain constructors leave
    // it absent.
    auto field = std::make_shared<UXAutoCompleteTextField>(frame);
    field->makeSuggestionPanel();
    return field;
}

void UXAutoCompleteTextField::awakeFromNib() {
    ZNTextField::awakeFromNib();
    makeSuggestionPanel();
}

void UXAutoCompleteTextField::makeSuggestionPanel() {
    // The guard keeps a second call from adding a second panel; the frame is read only here, so a
    // later resize of the field does not move or widen the panel.
    if (suggestionView_) return;
    const double width = frame().width();
    const double height = frame().height();
    // The panel starts at the field's height, just below it: a 300 x 30 field gets a panel at (0,
    // 30), 300 x 120, with the table inset one point on each side at 298 x 118.
    suggestionView_ = std::make_shared<ZNView>(kv::ui::Rect{0, height, width, kPanelHeight});
    suggestionView_->setBackgroundColor(kv::ui::Color::rgb(255, 255, 0));
    suggestionView_->setHidden(true);
    addSubview(suggestionView_);
    suggestionList_ = std::make_shared<kv::ui::TableView>(kv::ui::Rect{1, 1, width - 2, kPanelHeight - 2},
                                                          kv::ui::TableViewStyle::Plain);
    auto me = kv::sharedSelf(this);
    suggestionList_->setDelegate(me);
    suggestionList_->setDataSource(me);
    suggestionList_->setScrollEnabled(true);
    suggestionView_->addSubview(suggestionList_);
    // Building the panel empties the candidates, so CollectionSet has to be set after create or
    // awakeFromNib.
    collectionSet_.clear();
    suggestionSet_.clear();
}

void UXAutoCompleteTextField::searchCollectionSetWithSubstring(const std::string& text) {
    suggestionSet_.clear();
    if (!text.empty())
        for (const auto& candidate : collectionSet_)
            if (candidate.compare(0, text.size(), text) == 0) suggestionSet_.push_back(candidate);
    if (suggestionList_) suggestionList_->reloadData();
}

bool UXAutoCompleteTextField::onShouldChangeCharactersInRange(kv::ui::TextRange range, const std::string& replacement) {
    if (suggestionView_) suggestionView_->setHidden(false);
    // The search uses the text as the edit would leave it, spliced at UTF-16 offsets like the
    // range: "ab" with range (2, 0) and "c" searches "abc".
    searchCollectionSetWithSubstring(kv::text::utf16Replace(text(), range.location, range.length, replacement));
    return true;
}

void UXAutoCompleteTextField::keyboardDidShowForField() {
    if (suggestionView_) suggestionView_->setHidden(false);
}

int UXAutoCompleteTextField::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    return static_cast<int>(suggestionSet_.size());
}

std::shared_ptr<kv::ui::TableViewCell> UXAutoCompleteTextField::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) cell = std::make_shared<kv::ui::TableViewCell>(kv::ui::TableViewCellStyle::Default, kRowIdentifier);
    const auto row = static_cast<size_t>(indexPath.row);
    // A row beyond the suggestions shows an empty label rather than indexing past the end.
    cell->textLabel()->setText(row < suggestionSet_.size() ? suggestionSet_[row] : std::string());
    cell->textLabel()->setTextAlignment(textAlignment());  // suggestions line up with what is typed
    return cell;
}

void UXAutoCompleteTextField::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    // An out-of-range row leaves the text alone, but the panel is still hidden.
    if (row < suggestionSet_.size()) setText(suggestionSet_[row]);
    if (suggestionView_) suggestionView_->setHidden(true);
}

bool UXAutoCompleteTextField::pointInside(const kv::ui::Point& point) const {
    if (ZNTextField::pointInside(point)) return true;
    // The panel's frame is in the field's coordinates, as the point is, so a touch below the field
    // counts only while the panel shows.
    return suggestionView_ && !suggestionView_->isHidden() && suggestionView_->frame().contains(point);
}

KV_UI_REGISTER_CLASS(UXAutoCompleteTextField);
