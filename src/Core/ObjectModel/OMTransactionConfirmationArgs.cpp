/*
 * Builds the confirmation arguments from a prepare answer and wipes the typed codes. The three
 * code flags are copied only when no card answer is given, and the PIN, OTP and ticket are each
 * zeroed character by character before being cleared.
 */
#include "src/Core/ObjectModel/OMTransactionConfirmationArgs.h"

#include "j2c/DOServiceConstraint.h"

namespace {

void wipe(std::string& text) {
    // Overwrite before letting go, so the code does not linger in freed memory.
    for (char& c : text) c = '\0';
    text.clear();
}

}  // namespace

std::shared_ptr<OMTransactionConfirmationArgs> OMTransactionConfirmationArgs::initWithDataObject(
    const DOServiceConstraint* prepare, const DOGeneral* card) {
    // With a null prepare answer every flag keeps its default of false.
    auto args = std::make_shared<OMTransactionConfirmationArgs>();
    if (prepare && !card) {
        args->pinRequired_ = prepare->isSecondPasswordConstraint();
        args->otpRequired_ = prepare->isOtpConstraint();
        args->ticketRequired_ = prepare->isTicketConstraint();
    }
    return args;
}

void OMTransactionConfirmationArgs::wipeCodes() {
    wipe(pin_);
    wipe(otp_);
    wipe(ticket_);
}
