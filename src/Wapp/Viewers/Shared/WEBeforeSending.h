#pragma once

#include <functional>

#include "src/Core/ObjectModel/OMTransaction.h"

// What every form that moves money or pays does when its button is pressed,
// after its own checks and before the customer types a secret (a card's PIN
// and CVV2, the second password) or its first phase goes. While this phone
// can store nothing, the operation could not be recorded before its
// confirmation goes: it is refused at once, with the words that say nothing
// was sent and why. Where an operation like it of unknown outcome stands,
// the customer is asked first. The confirmation's own refusal stays the last
// guard, for storage that fails in between.
struct WEBeforeSending {
    // Refused: the alert, and nothing runs. Otherwise, with `earlier`
    // standing, the question: Yes runs `go`, No runs `declined` (when given)
    // and nothing is sent. Without it, `go` runs at once.
    static void check(const OMTransactionPtr& earlier, std::function<void()> go, std::function<void()> declined = {});
};
