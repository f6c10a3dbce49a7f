/*
 * Applies the pre-send gate in a fixed order. A storage refusal comes first and drops both
 * callbacks. Then, with no earlier operation, go runs directly.
 */
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEBeforeSending::check(const OMTransactionPtr& earlier, std::function<void()> go, std::function<void()> declined) {
    if (auto refusal = WAErrorMessageBuilder::storageRefusal()) {
        UIAlertViewExtender::popup(*refusal);
        return;
    }
    if (!earlier) {
        go();
        return;
    }
    // Both callbacks move into the alert, which runs one according to the answer.
    UIAlertViewExtender::askYesNo(WEUnknownOutcome::questionText(*earlier), std::move(go), std::move(declined));
}
