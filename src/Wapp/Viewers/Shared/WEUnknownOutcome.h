#pragma once

#include <functional>
#include <string>

#include "src/Core/ObjectModel/OMTransaction.h"

// What the screens do alike with an operation whose confirmation got no
// answer (the operation has recorded itself as of unknown outcome): the alert
// that says so and points at the statement and at the operation's row in the
// history, and the text of the question before the same operation goes again.
struct WEUnknownOutcome {
    // The alert ("Transaction.OutcomeUnknown": the statement, and the
    // history's row with its mark); `dismissed` runs once the customer has
    // closed it.
    static void showAlert(std::function<void()> dismissed);

    // "A transfer of <amount> to <target> at <time> may have gone through ...":
    // the question before an operation like the earlier one goes again
    // (asked by WEBeforeSending, when the form's button is pressed).
    static std::string questionText(const OMTransaction& earlier);

    // The history row's mark of a record of unknown outcome; "" for a confirmed one.
    static std::string markOf(const OMTransaction& record);
};
