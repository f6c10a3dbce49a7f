#pragma once

#include "src/Core/ObjectModel/OMEntity.h"

// After money moved through the app from (or to) an account, its stored
// balance no longer holds: it becomes the no-value amount (shown as needing
// an update), saved without notices, and a deposit asks for its balance again
// at once unless a request of its own runs. A card's balance needs the card's
// secrets, so it waits for the customer's next refresh.
struct OMBalanceMove {
    static void forget(const OMEntityPtr& account);
};
