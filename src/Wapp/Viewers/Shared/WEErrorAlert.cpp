/*
 * Turns a failed request into at most one alert. Both show overloads pass through the first, which
 * drops ignorable errors. showForChange and showForConfirmation first separate a lost answer,
 * whose outcome is unknown, from a refusal the bank answered.
 */
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"

#include <optional>

#include "halvik/Extenders/Extender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEErrorAlert::show(const kv::ExceptionPtr& error, const Describe& describe) {
    if (Extender::Ignorable(error)) return;
    UIAlertViewExtender::popup(describe(error));
}

void WEErrorAlert::show(const kv::ExceptionPtr& error, const std::string& context) {
    show(error, [&context](const kv::ExceptionPtr& e) {
        return WAErrorMessageBuilder::buildWithContext(context, std::nullopt, e);
    });
}

bool WEErrorAlert::showForChange(const kv::ExceptionPtr& error, const char* unknownKey, const Describe& refused,
                                 std::function<void()> afterUnknown) {
    // Not a lost answer: the normal path with its ignorable check, and false tells the caller the
    // outcome is known.
    if (!EXExchangeClient::isAnswerLost(error)) {
        show(error, refused);
        return false;
    }
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey(unknownKey));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
    // afterUnknown moves into the dismissal handler and runs only when the customer closes the
    // alert; an empty one is skipped.
    alert->setOnDismissed([afterUnknown = std::move(afterUnknown)](int) {
        if (afterUnknown) afterUnknown();
    });
    alert->show();
    return true;
}

void WEErrorAlert::showForConfirmation(const kv::ExceptionPtr& error, const Describe& refused,
                                       std::function<void()> afterUnknown) {
    // The ignorable test comes before the lost-answer test here, so an ignorable lost answer shows
    // nothing at all.
    if (Extender::Ignorable(error)) return;
    if (EXExchangeClient::isAnswerLost(error)) {
        WEUnknownOutcome::showAlert(std::move(afterUnknown));
        return;
    }
    show(error,
         [&refused](const kv::ExceptionPtr& e) { return WAErrorMessageBuilder::buildForConfirmation(e, refused); });
}
