/*
 * Builds an entity detail page from a row file. setUp loads only the content object of the page's
 * layout and makes the page its table's delegate and data source; setCornAndFile binds the entity,
 * the file's rows and an optional value provider. From then on the table drives the page: the
 * section count (loading the file lazily when no rows are set), each section's items (cached, with
 * empty hidden rows filtered out), row heights by style, and cells taken from the reuse queue or
 * loaded one at a time. A value's text comes from the provider or the entity's key path, then gets
 * Persian digits and a left-to-right run where needed.
 */
#include "src/View/VWInfoView.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Screen.h"
#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/Utilitys/ValueExtender.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewInner.h"
#include "src/View/VWInfoViewPart.h"
#include "src/View/VWInfoViewRowFile.h"
#include "src/View/VWInfoViewWide.h"
#include "src/View/VWPageClass.h"

namespace {

// All cells share one reuse identifier; cellFor tells the two kinds apart by their class.
constexpr const char* kCellIdentifier = "Cell";
// These are object indexes within the layout: the page content, the ordinary cell and the wide
// cell.
constexpr size_t kContentObject = 0;
constexpr size_t kOrdinaryCellObject = 1;
constexpr size_t kWideCellObject = 2;

// The header rows' grey.
const kv::ui::Color kHeaderBackground{0.27, 0.27, 0.27, 1};

// Whether the value has a text form of its own; flags, lists, data and
// objects that are not presentable have none.
bool presentsItself(const kv::Value& value) {
    using Kind = kv::Value::Kind;
    switch (value.kind()) {
        // None counts as having a text form, so an unset value reaches ValueExtender without the
        // warning.
        case Kind::None:
        case Kind::Text:
        case Kind::Date:
        case Kind::Decimal:
        case Kind::Real:
        case Kind::Integer: return true;
        // An object counts only when it implements DTAsStringPresentable.
        case Kind::Object: return std::dynamic_pointer_cast<DTAsStringPresentable>(value.object()) != nullptr;
        default: return false;
    }
}

}  // namespace

std::string VWInfoView::getNibName() {
    return kv::ui::Screen::Current().prefersTallLayouts() ? "VWInfoViewR" : "VWInfoView";
}

void VWInfoView::setUp(const std::shared_ptr<VWInfoView>& page) {
    // The content alone: the file's cells are made as the table asks for them.
    auto loaded = kv::ui::LayoutLoader::loadNamed(getNibName(), nullptr, kContentObject);
    // On failure the page is still returned to the caller, but it has no content and a null table.
    auto inner = loaded.objectAt<VWInfoViewInner>(kContentObject);
    if (!inner) {
        kv::logError("VWInfoView: no content in " + getNibName() + " " + loaded.error);
        return;
    }
    page->addSubview(inner);
    page->tableView_ = inner->TableView();
    if (page->tableView_) {
        page->tableView_->setDelegate(page);
        page->tableView_->setDataSource(page);
    }
}

void VWInfoView::setCornAndFile(VWInfoView& page, const OMEntityPtr& corn, const std::string& file,
                                const std::shared_ptr<VWInfoViewValueProvider>& provider) {
    page.setCorn(corn);
    page.setFile(file);
    // The rows are loaded eagerly here; numberOfSectionsInTableView loads them again only if this
    // left the data source None.
    page.setDataSource(VWInfoViewRowFile::load(file));
    page.setValueProvider(provider);
}

void VWInfoView::populate() {
    // The cache is cleared before reloadData, so every section's items, and the HiddenWhenEmpty
    // filter, are rebuilt against the entity's current values.
    sectionItems_.clear();
    if (tableView_) tableView_->reloadData();
}

void VWInfoView::onViewWillAppear(bool animated) {
    VWBaseView::onViewWillAppear(animated);
    if (tableView_) tableView_->setBackgroundColor(kv::ui::Color::clear());
}

const kv::Value* VWInfoView::sectionAt(int section) const {
    // Returns null for a non-array source, a negative section or a section past the end; itemsOf
    // then builds that section from an empty value.
    if (!dataSource_.isArray() || section < 0) return nullptr;
    const auto& sections = dataSource_.array();
    return static_cast<size_t>(section) < sections.size() ? &sections[static_cast<size_t>(section)] : nullptr;
}

int VWInfoView::numberOfSectionsInTableView(kv::ui::TableView&) {
    // This lazy load covers a page that has a file but whose rows were never set or were reset to
    // None; setDataSource also drops the cache.
    if (!file_.empty() && dataSource_.isNone()) setDataSource(VWInfoViewRowFile::load(file_));
    return dataSource_.isArray() ? static_cast<int>(dataSource_.array().size()) : 0;
}

int VWInfoView::tableViewNumberOfRowsInSection(kv::ui::TableView&, int section) {
    return static_cast<int>(itemsOf(section).size());
}

const std::vector<VWInfoViewItemPtr>& VWInfoView::itemsOf(int section) const {
    auto it = sectionItems_.find(section);
    // The const method fills the mutable cache. For example, the height for row 0 of section 2
    // builds and filters section 2's items, and the cell for that row reuses them, so both see the
    // same rows.
    if (it == sectionItems_.end()) {
        const kv::Value* rows = sectionAt(section);
        auto items = VWInfoViewPart::initWithItems(rows ? *rows : kv::Value())->Items();
        // A row with nothing to say (a name the customer never gave) is left out.
        std::erase_if(items, [this](const VWInfoViewItemPtr& item) {
            // valueTextOf runs here, so a provider is asked for a value when the section is first
            // built, not only when a cell is drawn.
            return item->HiddenWhenEmpty() && valueTextOf(*item).empty();
        });
        it = sectionItems_.emplace(section, std::move(items)).first;
    }
    return it->second;
}

VWInfoViewItemPtr VWInfoView::itemAt(const kv::ui::IndexPath& indexPath) const {
    const auto& items = itemsOf(indexPath.section);
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= items.size()) {
        // A path out of range gets a fresh empty item instead of an indexing error.
        return VWInfoViewItem::initWithArgs(kv::Value());
    }
    return items[static_cast<size_t>(indexPath.row)];
}

double VWInfoView::tableViewHeightForRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    // Wide-value rows are 72 high; every other style is 36.
    return itemAt(indexPath)->Style() == VWInfoViewItem::kStyleWideValue ? kWideRowHeight : kRowHeight;
}

std::shared_ptr<kv::ui::TableViewCell> VWInfoView::cellFor(kv::ui::TableView& tableView, bool wide) {
    // One identifier serves both kinds; a cell of the other kind is not used.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    const bool fits = wide ? std::dynamic_pointer_cast<VWInfoViewWide>(cell) != nullptr
                           : std::dynamic_pointer_cast<VWInfoViewCell>(cell) != nullptr;
    // A dequeued cell of the wrong kind is dropped, and a new one is loaded in its place.
    if (cell && fits) return cell;
    // That cell alone, not the page's content and the other cell beside it.
    const size_t object = wide ? kWideCellObject : kOrdinaryCellObject;
    // Cells always come from "VWInfoView", never from the tall variant.
    auto loaded = kv::ui::LayoutLoader::loadNamed("VWInfoView", nullptr, object);
    cell = loaded.objectAt<kv::ui::TableViewCell>(object);
    // Returns null when the object is missing; the table callback then returns no cell.
    if (!cell) kv::logError("VWInfoView: no cell in VWInfoView " + loaded.error);
    return cell;
}

std::string VWInfoView::valueTextOf(const VWInfoViewItem& item) const {
    auto provider = valueProvider_.lock();
    // The provider is used only when the item asks for one and the provider is still alive.
    // Otherwise, even a provider item falls back to the entity's key path.
    if (item.HasValueProvider() && provider) return provider->getValueForCorn(corn_, item);
    // No entity or no property name gives empty text, which also makes a HiddenWhenEmpty row drop
    // out.
    if (!corn_ || item.PropertyName().empty()) return "";
    const kv::Value value = corn_->valueForKeyPath(item.PropertyName());
    if (!presentsItself(value)) {
        kv::logWarning("VWInfoView: the value at \"" + item.PropertyName() + "\" has no text form");
        return "";
    }
    // When PropertyArgs are set they select the formatted form; otherwise the plain string form is
    // used.
    return item.PropertyArgs().isNone() ? ValueExtender::asString(value)
                                        : ValueExtender::asStringWithArgs(value, item.PropertyArgs());
}

std::shared_ptr<kv::ui::TableViewCell> VWInfoView::tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                                  const kv::ui::IndexPath& indexPath) {
    auto item = itemAt(indexPath);
    const bool wide = item->Style() == VWInfoViewItem::kStyleWideValue;
    auto cell = cellFor(tableView, wide);
    if (!cell) return nullptr;
    // This decides whether the value comes from the value rule (named) or from the item's literal
    // Value.
    const bool named = !item->PropertyName().empty();

    std::shared_ptr<kv::ui::Label> valueLabel;
    bool valueByRule = false;
    // Wide rows use no title label. Named rows take the value rule; unnamed rows take the literal
    // value.
    if (wide) {
        auto wideCell = std::static_pointer_cast<VWInfoViewWide>(cell);
        valueLabel = wideCell->lblValue();
        cell->setBackgroundColor(kv::ui::Color::white());
        if (named) valueByRule = true;
        else if (valueLabel) valueLabel->setText(item->Value());
    } else {
        auto ordinary = std::static_pointer_cast<VWInfoViewCell>(cell);
        valueLabel = ordinary->lblValue();
        auto title = ordinary->lblTitle();
        switch (item->Style()) {
            // A header row gets the grey background and a white title spread across the row by
            // spanTitle, after its text is set. With an image, the value label is emptied so only
            // the title and image show.
            case VWInfoViewItem::kStyleHeader:
                cell->setBackgroundColor(kHeaderBackground);
                if (title) {
                    title->setText(item->Title());
                    title->setTextColor(kv::ui::Color::white());
                    ordinary->spanTitle();
                }
                if (!item->Image().empty()) {
                    if (ordinary->imgImage()) ordinary->imgImage()->setImage(kv::ui::Image::named(item->Image()));
                    if (valueLabel) valueLabel->setText("");
                }
                break;
            // A title-value row always uses the value rule, even with an empty PropertyName; its
            // text is then empty unless a provider answers.
            case VWInfoViewItem::kStyleTitleValue:
                cell->setBackgroundColor(kv::ui::Color::white());
                if (title) title->setText(item->Title());
                valueByRule = true;
                break;
            case VWInfoViewItem::kStyleFixedText:
                cell->setBackgroundColor(kv::ui::Color::white());
                // Fixed text is written only for an unnamed row. A named fixed-text row gets its
                // background, and its labels are left untouched.
                if (!named) {
                    if (title) title->setText("");
                    if (valueLabel) valueLabel->setText(item->Value());
                }
                break;
            default: break;
        }
    }
    if (valueByRule && valueLabel) {
        valueLabel->setText(valueTextOf(*item));
        auto provider = valueProvider_.lock();
        // prepareCellView runs after the text is set, so the provider works on the finished cell;
        // it also receives the entity.
        if (item->HasValueProvider() && provider) provider->prepareCellView(*cell, *item, corn_);
    }
    // Values, never titles, read in Persian digits in the Persian interface,
    // a decimal with the Persian decimal separator.
    if (valueLabel && Extender::isPersianInterface()) {
        // Whatever the label holds is converted, whether it came from the value rule or the
        // literal value.
        valueLabel->setText(USString::persianizeDecimalInString(valueLabel->text()));
    }
    // Empty text is skipped, so it is not wrapped as a left-to-right run.
    if (valueLabel && item->LeftToRight() && !valueLabel->text().empty()) {
        valueLabel->setText(USString::leftToRightRun(valueLabel->text()));
    }
    return cell;
}
