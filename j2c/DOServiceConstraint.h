#pragma once

#include "j2c/DOGeneral.h"

// The answer of an operation the customer confirms: which codes the server
// requires for the confirmation (serial-version id 44).
class DOServiceConstraint : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    bool isOtpConstraint() const { return otpConstraint_.asBool(); }
    bool isSecondPasswordConstraint() const { return secondPasswordConstraint_.asBool(); }
    bool isTicketConstraint() const { return ticketConstraint_.asBool(); }

    void setOtpConstraint(bool v) { otpConstraint_ = kv::Value(v); }
    void setSecondPasswordConstraint(bool v) { secondPasswordConstraint_ = kv::Value(v); }
    void setTicketConstraint(bool v) { ticketConstraint_ = kv::Value(v); }


private:
    kv::Value otpConstraint_;
    kv::Value secondPasswordConstraint_;
    kv::Value ticketConstraint_;
};
