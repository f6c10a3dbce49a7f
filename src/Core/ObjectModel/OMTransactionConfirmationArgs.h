#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class DOServiceConstraint;
class DOGeneral;

// Between the two phases of a transfer (and of a loan payment): which codes
// the server demands for the confirmation, and the codes the customer typed.
// The codes live in memory only; the operation wipes them once its
// confirmation has been answered.
class OMTransactionConfirmationArgs : public kv::Object {
public:
    // No code demanded, every code "".
    OMTransactionConfirmationArgs() = default;

    // The flags of a prepare answer that demands codes; a card answer (the
    // second) demands none and wins when both are given.
    static std::shared_ptr<OMTransactionConfirmationArgs> initWithDataObject(const DOServiceConstraint* prepare,
                                                                             const DOGeneral* card);

    bool isPinRequired() const { return pinRequired_; }
    bool isOtpRequired() const { return otpRequired_; }
    bool isTicketRequired() const { return ticketRequired_; }

    // The second password.
    const std::string& PIN() const { return pin_; }
    void setPIN(std::string pin) { pin_ = std::move(pin); }
    const std::string& OTP() const { return otp_; }
    void setOTP(std::string otp) { otp_ = std::move(otp); }
    const std::string& Ticket() const { return ticket_; }
    void setTicket(std::string ticket) { ticket_ = std::move(ticket); }

    // Overwrites and empties the typed codes.
    void wipeCodes();

private:
    bool pinRequired_ = false;
    bool otpRequired_ = false;
    bool ticketRequired_ = false;
    std::string pin_;
    std::string otp_;
    std::string ticket_;
};

using OMTransactionConfirmationArgsPtr = std::shared_ptr<OMTransactionConfirmationArgs>;
