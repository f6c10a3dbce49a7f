/*
 * Shows the failure alert unless the event arguments are null or the extender marks their
 * exception ignorable. The built text carries no tag.
 */
#include "src/Wapp/Viewers/Shared/WEChangeFailure.h"

#include <optional>

#include "halvik/Extenders/Extender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEShowChangeFailure(const std::string& context, const DTChangeExceptionEventArgsPtr& args) {
    if (!args || Extender::Ignorable(args->Exception())) return;
    UIAlertViewExtender::popup(WAErrorMessageBuilder::buildWithContext(context, std::nullopt, args->Exception()));
}
