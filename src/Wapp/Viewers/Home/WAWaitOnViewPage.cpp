/*
 * Builds the wait page's fixed rows and cancel button, and lets the controller mark each row as
 * finished. The table data source dequeues each cell or loads it from the page's layout, captions
 * it from a fixed key table, and starts its indicator while the controller reports that row's list
 * empty. The controller later looks up a row's cell and swaps the indicator for a success or
 * failure icon. Cancel forwards to the controller, and outlets and the action are wired by name
 * through the connection table.
 */
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewController.h"

namespace {
// Row i's caption is kRowKeys[i], so this table's order is the row order and its length is kRows.
constexpr const char* kRowKeys[WAWaitOnViewPage::kRows] = {
    "WAWaitOnViewController.LoadingDpos", "WAWaitOnViewController.LoadingCard", "WAWaitOnViewController.LoadingLoan",
    "WAWaitOnViewController.LoadingPayS"};
}  // namespace

void WAWaitOnViewPageTableCell::finish(const std::string& iconName) {
    // Each outlet is checked on its own, so a cell lacking one still has the other updated.
    if (pbrProgress) {
        pbrProgress->stopAnimating();
        pbrProgress->setHidden(true);
    }
    if (imgIcon) {
        imgIcon->setImage(kv::ui::Image::named(iconName));
        imgIcon->setHidden(false);
    }
}

void WAWaitOnViewPage::onInit() {
    VWFormView::onInit();
    if (MyTable) MyTable->setBackgroundColor(kv::ui::Color::clear());
    if (btnCancel) {
        btnCancel->setTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
        btnCancel->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
}

std::shared_ptr<kv::ui::TableViewCell> WAWaitOnViewPage::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<WAWaitOnViewPageTableCell>("Cell");
    // With no reusable cell the layout is loaded again and only its row object is kept; if that
    // object is not a WAWaitOnViewPageTableCell, a plain default cell goes back with no caption.
    if (!cell) {
        // Object 1 of the page's layout is the row.
        auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WAWaitOnViewPage"));
        cell = loaded.objectAt<WAWaitOnViewPageTableCell>(1);
        if (!cell) return std::make_shared<kv::ui::TableViewCell>(kv::ui::TableViewCellStyle::Default, "Cell");
    }
    const int row = indexPath.row;
    // Rows outside 0 to kRows-1 return the cell as it is, which also keeps the kRowKeys index in
    // range.
    if (row < 0 || row >= kRows) return cell;
    // Drawn left to right, the row reads from the right in a right-to-left
    // window: its icon sits at its end, away from the text.
    cell->lblText->setText(CELocalizedText::textForKey(kRowKeys[row]));
    // Only a list that is still empty starts the indicator; otherwise the indicator and icon stay
    // as the cell already has them.
    if (WAWaitOnViewController::listIsEmpty(row)) {
        cell->pbrProgress->setHidden(false);
        cell->pbrProgress->startAnimating();
        cell->imgIcon->setHidden(true);
    }
    return cell;
}

std::shared_ptr<WAWaitOnViewPageTableCell> WAWaitOnViewPage::getTableCellForRow(int row) {
    if (!MyTable) return nullptr;
    // The page has one section, 0; a null result makes the status setters below do nothing.
    return MyTable->cellForRowAtIndexPath<WAWaitOnViewPageTableCell>({0, row});
}

void WAWaitOnViewPage::setSuccessStatusForIndex(int row) {
    if (auto cell = getTableCellForRow(row)) cell->finish("ico-success.png");
}

void WAWaitOnViewPage::setFailureStatusForIndex(int row) {
    if (auto cell = getTableCellForRow(row)) cell->finish("ico-failure.png");
}

void WAWaitOnViewPage::btnCancel_Clicked(const kv::ObjectPtr&) {
    // With no controller attached the click is ignored.
    if (auto screen = this->screen()) screen->cancelAndExit();
}

const kv::ui::Connections& WAWaitOnViewPage::connections() const {
    // Built once and shared by every instance; the base form's connections come first.
    static const kv::ui::Connections table(
        VWFormView::connections(), {
                                       kv::ui::outlet("MyTable", &WAWaitOnViewPage::MyTable),
                                       kv::ui::outlet("btnCancel", &WAWaitOnViewPage::btnCancel),
                                       kv::ui::action("btnCancel_Clicked:", &WAWaitOnViewPage::btnCancel_Clicked),
                                   });
    return table;
}

KV_UI_REGISTER_CLASS(WAWaitOnViewPage);
