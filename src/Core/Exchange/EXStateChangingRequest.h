#pragma once

#include <string_view>

#include "src/Core/Exchange/EXRequest.h"

// A request whose command changes what the bank holds: it moves money,
// commits an order, or changes a credential, a card's state or the periodic
// reports. The request factory makes one from the command word alone, so no
// sender has to say it; the exchange client posts it at most once, on a
// connection of its own that is neither reused nor retried
// (kv::UrlRequest::sendOnce).
class EXStateChangingRequest : public EXRequest {
public:
    // Whether the command word (the third word of a command) changes what the
    // bank holds: the confirmations that move money or commit an order, the
    // service payment, the card and credential changes, the periodic reports'
    // creation and cancellation, a standing order's stop. The first phase of a
    // two-phase operation only asks the bank to prepare it, and lists,
    // balances and statements only read: those are not.
    static bool isStateChangingWord(std::string_view commandWord);
    // Whether the request is one.
    static bool changesBankState(const EXRequest& request);
};
