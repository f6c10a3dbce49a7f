/*
 * Shows the rates of the preferred currencies and keeps them current. The rows always come from
 * preferredRates, so the first load, each completed change and the currency list's closing all
 * redraw the same filtered set. Refresh refuses with a popup when no currency is preferred;
 * otherwise it disables its button, takes over the rate repository's handlers and asks for a
 * change. The filter button pushes the currency list, whose close callback redraws the rates.
 */
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateListViewController.h"

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPage.h"

std::vector<OMCurrencyRatePtr> WECurrencyRateListViewController::preferredRates() {
    return OMCurrencyRateRepository::Current()->getPreferredCurrencyRates();
}

void WECurrencyRateListViewController::viewDidLoad() {
    WEListScreen::viewDidLoad();
    list_ = takePage<WECurrencyRateViewPage>("WECurrencyRateViewPage", preferredRates());
}

void WECurrencyRateListViewController::onFooterItemClicked(unsigned tag) {
    if (tag == kFooterItemRefresh) {
        refresh();
    } else if (tag == kFooterItemAction) {
        auto list = std::make_shared<WECurrencyListViewController>();
        auto weak = kv::weakSelf(this);
        // The weak capture makes the callback do nothing once this screen is gone.
        list->setOnViewControllerClosed([weak](const kv::ObjectPtr&, const kv::Value&) {
            auto self = weak.lock();
            if (self && self->list_) self->list_->setStateOnSuccessWithEntities(preferredRates());
        });
        push(list);
    }
}

void WECurrencyRateListViewController::refresh() {
    // With no preferred currency no request goes out and the refresh button stays enabled.
    if (OMCurrencyRepository::Current()->getPreferredCurrencys().empty()) {
        UIAlertViewExtender::popup(CELocalizedText::textForKey("NoPreferredCurrencys"));
        return;
    }
    MyFooterItemA()->setEnabled(false);
    auto rates = OMCurrencyRateRepository::Current();
    // Earlier handlers are dropped so that the answer reaches only this screen.
    rates->removeChangeEventHandlers();
    rates->changeWithVerb(OMVerbs::Any, {}, kv::sharedSelf(this));
    if (ViewPage()) ViewPage()->setStateOnLoadingWithMessage();
}

void WECurrencyRateListViewController::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) {
    // A completed change redraws from the store, not from the event arguments, and re-enables
    // refresh.
    if (list_) list_->setStateOnSuccessWithEntities(preferredRates());
    MyFooterItemA()->setEnabled(true);
}

void WECurrencyRateListViewController::onChangeException(const kv::ObjectPtr&,
                                                         const DTChangeExceptionEventArgsPtr& args) {
    // The second argument to showFailure is true when any preferred rate is stored.
    showFailure(args, !preferredRates().empty());
}
