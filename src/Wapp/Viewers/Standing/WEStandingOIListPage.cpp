/*
 * Implements the behaviour both report lists share, while subclasses supply the repository, the
 * work, the answer's rows, the title key, the filter and the help. A refresh, or a filter dialog's
 * result, goes through startWithVerb. It sends the verb with this page as the handler, shows the
 * loading state and disables the refresh and filter buttons. onChangeCompleted shows the answer's
 * rows. onChangeException shows the failure state and an alert. Both enable the buttons again.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOIListPage.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWBaseViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAWapp.h"

void WEStandingOIListPage::startWithVerb(const std::string& verb, const kv::Dictionary& args) {
    auto repo = repository();
    auto changer = work();
    // Without a repository or a work object nothing is sent, and the page stays in its current
    // state.
    if (!repo || !changer) return;
    // Earlier handlers are removed first, so the answer reaches only this page.
    repo->removeChangeEventHandlers();
    changer->changeWithVerb(verb, args, kv::sharedSelf(this));
    setStateOnLoadingWithMessage();
    enableButtons(false);
}

void WEStandingOIListPage::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-filter.png");
    if (hasHelp()) VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
    // If customize runs while a request is loading, the buttons stay disabled.
    enableButtons(!isLoading());
}

void WEStandingOIListPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WEStandingOIListPage::onFooterItemClicked(unsigned tag) {
    if (tag == VWBaseViewController::kFooterItemRefresh) startWithVerb(OMVerbs::Update, {});
    if (tag == VWBaseViewController::kFooterItemAction) openFilter();
    // The help tag acts only when the subclass has help, matching customize, which shows item D
    // only in that case.
    if (tag == VWBaseViewController::kFooterItemHelp && hasHelp()) openHelp();
}

void WEStandingOIListPage::enableButtons(bool enabled) {
    auto screen = this->screen();
    if (!screen) return;
    if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
    if (screen->MyFooterItemB()) screen->MyFooterItemB()->setEnabled(enabled);
}

void WEStandingOIListPage::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) {
    showAnswer(*args);
    enableButtons(true);
}

void WEStandingOIListPage::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    auto repo = repository();
    // The empty flag is true when there is no repository or it holds zero rows.
    setStateOnFailureWithMessage("", !repo || repo->count() == 0);
    enableButtons(true);
    if (const auto& exception = args->Exception()) WEErrorAlert::show(exception, WAErrorContextCommon);
}

std::shared_ptr<VWViewCell> WEStandingOIListPage::cellFor(kv::ui::TableView& table, int32_t id) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-standingorder.png");
    cell->setTag(id);
    return cell;
}

void WEStandingOIListPage::pushFilter(const std::shared_ptr<VWBaseViewController>& dialog) {
    auto app = WAWapp::Current();
    if (!app) return;
    std::weak_ptr<DTChangeEventHandler> weakPage = kv::sharedSelf(this);
    dialog->setOnViewControllerClosed([this, weakPage](const kv::ObjectPtr&, const kv::Value& result) {
        // The page is held weakly, so a dialog that outlives the page sends nothing. A result that
        // is not a dictionary also sends no filter.
        if (!weakPage.lock() || !result.isDictionary()) return;
        startWithVerb(OMVerbs::Filter, result.dictionary());
    });
    app->NavigationController()->pushViewController(dialog, true);
}
