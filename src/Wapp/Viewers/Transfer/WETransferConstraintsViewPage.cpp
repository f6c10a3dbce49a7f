/*
 * Runs a limit page. ctor shows the stored limits of the page's kind through the "Constraints" row
 * file and a value provider. A footer tap asks the constraints store to update that kind, with
 * this page as the change handler, and shows the screen's progress. On completion the page shows
 * the returned record, repopulates and hides the progress. On failure it hides the progress and
 * shows the error. The six limit-page classes are registered at the end.
 */
#include "src/Wapp/Viewers/Transfer/WETransferConstraintsViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMTransferConstraints.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWInfoViewRowFile.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WETransferConstraintsViewPage::ctor() {
    // The stored record is shown first; a refresh may replace it later.
    setCorn(OMTransferConstraints::Current()->constraintsForTransferType(transferType_));
    setFile("Constraints");
    setDataSource(VWInfoViewRowFile::load("Constraints"));
    provider_ = std::make_shared<WETransferValueProvider>();
    setValueProvider(provider_);
}

void WETransferConstraintsViewPage::onViewDidAppear(bool animated) {
    VWInfoView::onViewDidAppear(animated);
    // The title comes from the key that the subclass's constructor passed in, and it is set on
    // every appearance.
    setViewName(CELocalizedText::textForKey(titleKey_));
}

void WETransferConstraintsViewPage::customize() {
    // Only footer item A is shown, with the load icon.
    if (auto screen = this->screen()) VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
}

void WETransferConstraintsViewPage::onFooterItemClicked(unsigned tag) {
    VWInfoView::onFooterItemClicked(tag);
    const kv::Dictionary args{
        {OMTransferConstraintsArgs::TransferType, kv::Value(static_cast<int64_t>(transferType_))}};
    // The page passes itself as the handler, so the result comes back through onChangeCompleted or
    // onChangeException. The request is sent even when the page has no screen; only the progress
    // display is skipped.
    OMTransferConstraints::Current()->changeWithVerb(OMVerbs::Update, args, sharedSelf(this));
    auto screen = this->screen();
    if (!screen) return;
    screen->showProgress();
    // The overlay is shown only if the screen holds one; WETransferFormPage::ctor is where it is
    // set.
    if (auto& overlay = screen->hudProgressBar()) overlay->show(true);
}

void WETransferConstraintsViewPage::endWaiting() {
    auto screen = this->screen();
    if (!screen) return;
    // This undoes onFooterItemClicked's display in reverse order: the overlay first, then the
    // screen's progress.
    if (auto& overlay = screen->hudProgressBar()) overlay->hide(true);
    screen->hideProgress();
}

void WETransferConstraintsViewPage::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) {
    // If the args' Tag holds an entity, it becomes the shown record. Otherwise the old record is
    // repopulated.
    if (auto record = args ? args->Tag().objectAs<OMEntity>() : nullptr) setCorn(record);
    populate();
    endWaiting();
}

void WETransferConstraintsViewPage::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    // The progress is hidden even when the args carry no exception.
    endWaiting();
    auto error = args ? args->Exception() : nullptr;
    if (error) WEErrorAlert::show(error, WAErrorContextCommon);
}

KV_UI_REGISTER_CLASS(WETransferNFTViewPageB);
KV_UI_REGISTER_CLASS(WETransferNFTViewPageC);
KV_UI_REGISTER_CLASS(WETransferACHViewPageB);
KV_UI_REGISTER_CLASS(WETransferRTGViewPageB);
KV_UI_REGISTER_CLASS(WETransferSOTViewPageB);
KV_UI_REGISTER_CLASS(WETransferSOTViewPageC);
