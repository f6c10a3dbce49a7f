#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"

#include <optional>

#include "halvik/Extenders/Extender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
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

void WEErrorAlert::showForConfirmation(const kv::ExceptionPtr& error, const Describe& refused) {
    show(error,
         [&refused](const kv::ExceptionPtr& e) { return WAErrorMessageBuilder::buildForConfirmation(e, refused); });
}
