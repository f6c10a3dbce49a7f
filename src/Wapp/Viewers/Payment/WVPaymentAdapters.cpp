/*
 * Feeds the service payments' table one level at a time. Title adapters list groups or profiles. A
 * row tap or its title button calls open, which may remember the level and then hands the chosen
 * node to the page, and the page shows the next adapter. The element adapter builds a profile's
 * form once in buildRows, registering validators on the screen as it goes, and serves those
 * prebuilt cells by index.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"

#include "halvik/Core/USString.h"

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNValueLengthValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

namespace {

// Replaces only the first occurrence, and text without it comes back unchanged. For example,
// replacing {0} in "Enter {0}" with "Code" gives "Enter Code".
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::shared_ptr<kv::ui::TableViewCell> WVBaseAdapter::tableViewCellForRowAtIndexPath(kv::ui::TableView&,
                                                                                     const kv::ui::IndexPath&) {
    // Subclasses that show rows override this; the base throws rather than return a cell.
    throw kv::Exception("AbstractMethod", "WVBaseAdapter makes no cells");
}

std::string WVTitleAdapter::nameOf(const OMPaymentNodePtr& node) {
    // A null node is named with an empty string.
    if (!node) return "";
    return Extender::isEnglishInterface() ? node->EnglishName() : node->PersianName();
}

int WVTitleAdapter::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) { return static_cast<int>(count()); }

std::shared_ptr<kv::ui::TableViewCell> WVTitleAdapter::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    auto page = ViewPage();
    auto cell = table.dequeueReusableCellWithIdentifier<WVProfileViewCell>("Cell");
    // A reusable cell is preferred; otherwise the page makes a title-row cell. With neither, the
    // row gets null.
    if (!cell && page) cell = page->cellOfKind<WVProfileViewCell>(WVPaymentsViewPage::kTitleRow);
    if (!cell) return nullptr;
    const auto row = static_cast<size_t>(indexPath.row);
    cell->btnTitle->setText(nameOf(nodeAt(row)));
    cell->btnTitle->setIcon("ico-list");
    // The cell keeps a weak link to this adapter and to the row, so its button can call open
    // later. Reuse of the cell overwrites both.
    cell->setRow(sharedSelf(this), row);
    return cell;
}

double WVTitleAdapter::tableViewHeightForRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath&) {
    return kRowHeight;
}

void WVTitleAdapter::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    // A plain row tap does not remember the level, unlike the title button.
    open(static_cast<size_t>(indexPath.row), false);
}

void WVTitleAdapter::open(size_t row, bool remember) {
    // Opening a level makes the page show a new adapter, which frees this one and its nodes:
    // hold it until the call returns.
    const auto self = shared_from_this();
    auto page = ViewPage();
    // An index past count, or a page already gone, opens nothing.
    if (!page || row >= count()) return;
    if (remember) {
        // The level is saved before select, so back returns here rather than to the level being
        // opened.
        if (auto screen = page->screen()) screen->rememberLevel(level_);
    }
    select(*page, row);
}

WVPaymentServiceAdapter::WVPaymentServiceAdapter(std::vector<OMPaymentServicePtr> groups, OMPaymentServicePtr parent)
    : WVTitleAdapter({std::move(parent), false}), groups_(std::move(groups)) {}

void WVPaymentServiceAdapter::select(WVPaymentsViewPage& page, size_t row) {
    // at throws on an out-of-range index; open has already checked the index against count.
    page.onSelectPaymentService(groups_.at(row));
}

WVPaymentProfileAdapter::WVPaymentProfileAdapter(std::vector<OMPaymentProfilePtr> profiles, OMPaymentServicePtr group)
    : WVTitleAdapter({std::move(group), true}), profiles_(std::move(profiles)) {}

void WVPaymentProfileAdapter::select(WVPaymentsViewPage& page, size_t row) {
    page.onSelectPaymentProfile(profiles_.at(row));
}

std::shared_ptr<kv::ui::TableViewCell> WVPaymentServiceAdapter::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    kv::logDebug("WVPaymentServiceAdapter cellForRowAtIndexPath ... section: " + std::to_string(indexPath.section) +
                 ", row: " + std::to_string(indexPath.row));
    return WVTitleAdapter::tableViewCellForRowAtIndexPath(table, indexPath);
}

WVPaymentElementAdapter::WVPaymentElementAdapter(std::vector<OMPaymentElementPtr> elements, OMPaymentProfilePtr profile)
    : elements_(std::move(elements)), profile_(std::move(profile)) {}

void WVPaymentElementAdapter::buildRows(const std::shared_ptr<WVPaymentsViewPage>& page) {
    // Rows are cleared first so that a second build does not append duplicate cells. Validators
    // already added to the screen are not removed here.
    rows_.clear();
    auto screen = page ? page->screen() : nullptr;
    if (!screen) return;
    auto self = sharedSelf(this);
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = page;
    // Makes a cell of the given kind, links it to this adapter and appends it in row order. A kind
    // the page cannot make is skipped and returns null.
    auto make = [&](int kind) {
        auto cell = page->cellOfKind<WVElementViewCell>(kind);
        if (cell) {
            cell->setAdapter(self);
            rows_.push_back(cell);
        }
        return cell;
    };
    // A fixed-amount profile shows one read-only amount in the IRR currency in place of its
    // elements.
    if (profile_ && profile_->isFixedAmount()) {
        if (auto cell = make(WVPaymentsViewPage::kFixedAmountRow)) {
            cell->txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
            cell->txtAmount->setAmount(profile_->FixedAmount());
            cell->txtAmount->setEnabled(false);
        }
    } else {
        for (const auto& element : elements_) {
            auto cell = element ? make(WVPaymentsViewPage::kValueRow) : nullptr;
            if (!cell) continue;
            cell->setElement(element);
            auto field = cell->txtValue;
            field->TextCoeur()->setPlaceholder(WVTitleAdapter::nameOf(element));
            field->setTextFieldEventHandler(handler);
            // Each value gets the keyboard and the filter of its kind: text
            // takes letters as typed, any other kind digits on the number pad.
            const bool text = element->isText();
            field->setPersianizeDigits(!text);
            field->TextCoeur()->setKeyboardType(text ? kv::ui::KeyboardType::Default : kv::ui::KeyboardType::NumberPad);
            field->TextCoeur()->setPattern(text ? std::nullopt : std::optional<std::string>("^\\d*$"));
            // A protected value (a service account's password) is typed as
            // a secret: bullets on screen, and never stored.
            field->TextCoeur()->setSecureTextEntry(element->IsProtected());
            // No maximum size means no limit, for typing and for the check.
            const auto max = element->ValueMaxSize();
            if (max > 0) field->TextCoeur()->setMaxTextLength(static_cast<uint32_t>(max));
            // The empty-value message puts the element's name at {0}.
            screen->includeValidator(std::make_shared<ZNEmptyValueValidator>(
                field, replaced(CELocalizedText::textForKey("Payment.EVV"), "{0}", WVTitleAdapter::nameOf(element))));
            // Named like the empty value's message; without a maximum only
            // the minimum can be missed, and a fixed length is named once.
            const auto least = static_cast<uint32_t>(std::max(0, element->ValueMinSize()));
            const auto most = max > 0 ? static_cast<uint32_t>(max) : ZNValueLengthValidator::kNoBound;
            auto message = ZNValueLengthValidator::messageForBounds("Payment.VLV", least, most);
            message = USString::persianizeDigitsInString(replaced(message, "{2}", WVTitleAdapter::nameOf(element)));
            auto length = std::make_shared<ZNValueLengthValidator>(field, message);
            length->setMinLength(least);
            length->setMaxLength(most);
            screen->includeValidator(length);
        }
    }
    // When both are made, the card and pay rows follow the values as the last two rows, and the
    // row heights rely on that order.
    if (auto cell = make(WVPaymentsViewPage::kCardRow)) {
        cell->btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcCard"));
        cell->btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
        // A card must be chosen before validation passes.
        screen->includeValidator(std::make_shared<ZNEmptyValueValidator>(
            cell->btnSource, CELocalizedText::textForKey("Billing.Validation.Card")));
    }
    if (auto cell = make(WVPaymentsViewPage::kPayRow)) {
        cell->btnPayment->setTitle(CELocalizedText::textForKey("Payment.Pay"));
    }
}

std::vector<std::shared_ptr<WVElementViewCell>> WVPaymentElementAdapter::valueRows() const {
    std::vector<std::shared_ptr<WVElementViewCell>> out;
    // A fixed amount returns no rows; otherwise the result is every row with a text field, in
    // element order.
    if (profile_ && profile_->isFixedAmount()) return out;
    for (const auto& row : rows_)
        if (row->txtValue) out.push_back(row);
    return out;
}

int WVPaymentElementAdapter::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    return static_cast<int>(rows_.size());
}

std::shared_ptr<kv::ui::TableViewCell> WVPaymentElementAdapter::tableViewCellForRowAtIndexPath(
    kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    // Returns the prebuilt cell rather than a dequeued one, so each field keeps its typed value as
    // the table scrolls.
    return rows_.at(static_cast<size_t>(indexPath.row));
}

double WVPaymentElementAdapter::tableViewHeightForRowAtIndexPath(kv::ui::TableView&,
                                                                 const kv::ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    // Height is chosen by position. With the rows value, value, card, pay (4 rows), row 2 is the
    // card at 50, row 3 is pay at 46, and rows 0 and 1 are values at 44.
    if (row + 2 == rows_.size()) return kCardRowHeight;
    if (row + 1 == rows_.size()) return kPayRowHeight;
    return kValueRowHeight;
}
