#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"

#include <optional>

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEErrorAlert::showWithContext(const std::string& context, const kv::ExceptionPtr& exception) {
    if (exception && exception->Ignorable()) return;
    UIAlertViewExtender::initWithMessage(WAErrorMessageBuilder::buildWithContext(context, std::nullopt, exception))
        ->show();
}
