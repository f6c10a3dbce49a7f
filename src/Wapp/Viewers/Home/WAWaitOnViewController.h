#pragma once

#include <memory>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"

// Shown after a sign-in with no deposits stored: fetches each of the four
// lists home needs that is still empty, one row each, and once no row waits
// replaces itself with the home screen, whatever each list's outcome. Cancel
// (after its question) shuts the session and goes back to sign-in.
class WAWaitOnViewController : public VWFormViewControllerOf<WAWaitOnViewPage>, public DTChangeEventHandler {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void startExchange();
    void handover();
    void cancelAndExit();
    // The row of the list a sender stands for; -1 for any other sender.
    static int rowOfSender(const kv::ObjectPtr& sender);
    // Whether the row's list holds nothing yet.
    static bool listIsEmpty(int row);

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    static void removeListHandlers();
    // A list whose answer came but could not be stored.
    bool storeFailed_ = false;
};
