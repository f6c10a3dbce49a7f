/*
 * Drives a list's four visible states (loading, failure, success and stored rows) over its table,
 * status label, Return button and indicator. Each step is skipped for a view that is not bound.
 * Success and stored rows replace the rows only when the new ones are non-empty, so Return can
 * show the kept rows again. Rows that learn their length later get that counting posted to the run
 * loop whenever new rows are taken.
 */
#include "src/View/VWListState.h"

#include "platform/foundation/RunLoop.h"

#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"

// Without a label, nothing is shown.
void VWListState::showStatus(const std::string& text) {
    if (!label) return;
    label->setText(text);
    label->setHidden(false);
}

void VWListState::decorate() {
    if (button)
        button->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"), kv::ui::ControlStateNormal);
}

// With rows, the label is left as it is.
void VWListState::showNoDataWhenEmpty() {
    if (dataSource.empty()) showStatus(CELocalizedText::textForKey("ListView.NoDataAvailable"));
}

// With rows, this only hides the label; the table's hidden state is not changed here.
void VWListState::populate() {
    if (!dataSource.empty()) {
        if (label) label->setHidden(true);
    } else {
        showNoDataWhenEmpty();
    }
    if (table) table->reloadData();
}

void VWListState::populateWithDataSource(VWListRows rows) {
    dataSource = std::move(rows);
    populate();
    learnLengthLater();
}

void VWListState::setStateOnLoadingWithMessage(const std::string& message) {
    // The table and button are hidden while loading. An empty message falls back to the localised
    // loading text.
    if (table) table->setHidden(true);
    if (button) button->setHidden(true);
    showStatus(message.empty() ? CELocalizedText::textForKey("ListView.OnLoadingStatus") : message);
    if (indicator) indicator->startAnimating();
    isLoading = true;
}

void VWListState::setStateOnFailureWithMessage(const std::string& message, bool backable) {
    if (table) table->setHidden(true);
    if (button) {
        // The button shows only when backable is false, and then it carries the localised "Return"
        // title.
        button->setHidden(backable);
        if (!backable) button->setTitle(CELocalizedText::textForKey("Return"), kv::ui::ControlStateNormal);
    }
    showStatus(message.empty() ? CELocalizedText::textForKey("ErrorMessage.ListView.FailureLoading") : message);
    if (indicator) indicator->stopAnimating();
    isLoading = false;
}

// The shared end of success, stored rows and Return. It hides the button, then either shows the
// no-record text with the table hidden, or shows and reloads the table and clears the label.
void VWListState::showRowsOrNoRecord() {
    if (button) button->setHidden(true);
    if (dataSource.empty()) {
        if (table) table->setHidden(true);
        showStatus(CELocalizedText::textForKey("ListView.NoRecordFound"));
        return;
    }
    if (table) {
        table->setHidden(false);
        table->reloadData();
    }
    if (label) {
        label->setText("");
        label->setHidden(true);
    }
}

void VWListState::setStateOnSuccessWithMessage(const std::string&, VWListRows rows) {
    // The indicator stops and loading ends before the rows are checked, so an empty answer also
    // leaves the loading state.
    if (indicator) indicator->stopAnimating();
    isLoading = false;
    if (rows.empty()) {
        // The old rows stay, for "Return" after a later failure.
        if (button) button->setHidden(true);
        if (table) table->setHidden(true);
        showStatus(CELocalizedText::textForKey("ListView.NoRecordFound"));
        return;
    }
    dataSource = std::move(rows);
    showRowsOrNoRecord();
    learnLengthLater();
}

// The same as success, except that an empty set shows the no-data text rather than the no-record
// text.
void VWListState::setStateOnStoredRows(VWListRows rows) {
    if (indicator) indicator->stopAnimating();
    isLoading = false;
    if (rows.empty()) {
        // As on success, the old rows stay for "Return" after a later failure.
        if (button) button->setHidden(true);
        if (table) table->setHidden(true);
        showStatus(CELocalizedText::textForKey("ListView.NoDataAvailable"));
        return;
    }
    dataSource = std::move(rows);
    showRowsOrNoRecord();
    learnLengthLater();
}

// Shows the kept rows again, or the no-record text when there are none.
void VWListState::onReturnClicked() { showRowsOrNoRecord(); }

void VWListState::learnLengthLater() {
    // Rows held whole, or counted from the start, need no later step.
    if (!dataSource.learnsLength()) return;
    // The posted task holds a copy of the rows, whose learnt length every copy shares, and only a
    // weak pointer to the table. A table already gone is not reloaded; otherwise the reload brings
    // in the rows beyond the first screens.
    kv::RunLoop::Current().post([rows = dataSource, weak = std::weak_ptr<kv::ui::TableView>(table)] {
        rows.learnLength();
        if (auto shown = weak.lock()) shown->reloadData();
    });
}
