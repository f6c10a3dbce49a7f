/*
 * Answers two separate questions: whether a command word is in a fixed list of state-changing
 * words, and whether a request object's runtime class is the state-changing request class.
 */
#include "src/Core/Exchange/EXStateChangingRequest.h"

#include <algorithm>
#include <iterator>

bool EXStateChangingRequest::isStateChangingWord(std::string_view commandWord) {
    static constexpr std::string_view kWords[] = {
        "tar",
        "ar",
        "PAYMENT",
        "ht",
        "cc",
        "cp",
        "CHANGESECONDPASSWORD",
        "CHANGEUSERNAME",
        "bp",
        "sp",
        "PBCA",
        "PSCA",
        "CANCELAUTOTRANSFER",
    };
    // The match is exact and case-sensitive, so "AR" or "ar " does not count.
    return std::find(std::begin(kWords), std::end(kWords), commandWord) != std::end(kWords);
}

bool EXStateChangingRequest::changesBankState(const EXRequest& request) {
    // Only the runtime class decides; the command word is not checked again here.
    return dynamic_cast<const EXStateChangingRequest*>(&request) != nullptr;
}
