// The command templates: one builder per server operation but the sign-in.

#include <cstdio>

#include "j2c/INParameterUtil.h"
#include "platform/foundation/Log.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Utilitys/DateExtender.h"

namespace {

// The error name of every refusal made here, both the separator check and escaped's
// direction-control check.
const char* const kInvalidParameter = "InvalidRequestParameter";

// Fills one template. Values from outside that go in unescaped are checked
// first; the first refused one keeps the request from being sent.
class Builder {
public:
    // _command is made from _template, which works only because _template is declared first and so
    // constructed first. The untouched template is what build uses when a value is refused.
    explicit Builder(std::string templateText, bool carriesSecret = false)
        : _template(std::move(templateText)), _command(_template), _carriesSecret(carriesSecret) {}

    // A fixed text of ours.
    Builder& fixed(std::string_view placeholder, std::string_view value) {
        // Matching ignores case and finds a placeholder inside longer words. A placeholder that is
        // part of another still unfilled one must be filled after it.
        _command.fill(placeholder, value);
        return *this;
    }
    // A value from outside, inserted unchanged.
    Builder& typed(const char* placeholder, std::string_view value) {
        // The check comes before the fill. A refused value is still filled in, but build then
        // sends nothing.
        check(placeholder, value);
        _command.fill(placeholder, value);
        return *this;
    }
    // Checks a value from outside that goes in unchanged.
    Builder& check(const char* field, std::string_view value) {
        // Only the first refusal is kept and later checks are skipped, so the error names the
        // first bad field in fill order.
        if (_refused) return *this;
        try {
            // checkCommandValue raises rather than returns; catching here stores the error so that
            // the chain of calls goes on.
            EXRequestFactory::checkCommandValue(field, value);
        } catch (...) {
            _refused = kv::currentException();
        }
        return *this;
    }
    // A free text, escaped so that it stays one word. The escape keeps a
    // direction control, which would show the text reordered: refused.
    Builder& escaped(std::string_view placeholder, std::string_view value) {
        // The direction-control refusal is set only when no error is set yet. The escaped text is
        // filled either way.
        if (!_refused && INParameterUtil::holdsDirectionControl(value)) {
            _refused = std::make_shared<kv::Exception>(kInvalidParameter,
                                                       std::string(placeholder) + " holds a direction control");
        }
        // The escaped form goes in, unlike typed values, which go in as they stand.
        _command.fill(placeholder, INParameterUtil::quoteWithNSString(value));
        return *this;
    }
    // Fills and checks PIN, PAN, CVV and ExpiresAt in that order, so a bad PIN is reported before
    // a bad PAN. The first two placeholder names can be changed, as the card PIN change does with
    // "OldPIN".
    Builder& card(const EXCardArgs& card, const char* pin = "PIN", const char* pan = "PAN") {
        return typed(pin, card.PIN).typed(pan, card.PAN).typed("CVV", card.CVV).typed("ExpiresAt", card.ExpiresAt);
    }
    Builder& paymentParameters(const std::vector<EXPaymentParameter>& elements) {
        static const char* const prm[] = {"PRM0", "PRM1", "PRM2", "PRM3", "PRM4"};
        static const char* const val[] = {"VAL0", "VAL1", "VAL2", "VAL3", "VAL4"};
        // Only the first five pairs are checked, one for each PRM/VAL name here. With seven
        // elements, pairs 5 and 6 are neither checked nor filled.
        for (size_t k = 0; k < elements.size() && k < 5; ++k) {
            check(prm[k], elements[k].ServerSideId).check(val[k], elements[k].Value);
        }
        // Fills every pair; pairs without an element get the empty-string parameter.
        EXRequestFactory::replaceStringInCommand(_command, elements);
        return *this;
    }

    // SequenceId and CIF are still placeholders here, since buildRequestForCommand fills them
    // later.
    std::string filled() const { return _command.toString(); }

    EXRequestPtr build() {
        // A refused request is made here and never reaches buildRequestForCommand, so it gets no
        // sequence number, no session id and no cipher text.
        if (_refused) {
            // Nothing is framed and the counter does not move; the verb is
            // the bare template, which holds no value.
            auto request = EXRequest::initWithDataAndOpCode("", 1);
            // The verb is the bare template, not the filled command, so no refused or secret value
            // reaches it.
            request->setCommandVerb(_template);
            request->setCarriesSecret(_carriesSecret);
            request->setError(_refused);
            return request;
        }
        // The sequence counter moves only for requests that passed every check.
        return EXRequestFactory::buildRequestForCommand(_command, _carriesSecret);
    }

private:
    std::string _template;
    EXCommand _command;
    bool _carriesSecret;
    kv::ExceptionPtr _refused;
};

// Amounts go in with fixed, as the text comes from the Decimal's own toString.
std::string decimalText(const kv::Decimal& amount) { return amount.toString(); }

// A missing value and an empty one travel alike, e.g. an OTP of "" becomes the empty-string
// parameter.
std::string orNull(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : INParameterUtil::getEmptyStringParameter();
}

// Duration type 0 gives "1", 1 gives "7", and any other value, negative or unknown included, gives
// "30".
std::string periodText(int32_t durationType) {
    if (durationType == 0) return "1";
    if (durationType == 1) return "7";
    return "30";
}

// Today in the Solar Hijri calendar, as commands carry dates.
std::string todayPersian() {
    CEPersianDateComponent today = DateExtender::persianDateComponent(DateExtender::now());
    char text[32];
    // Month and day are zero-padded to two digits and the year is space-padded to four, e.g. year
    // 1402, month 3, day 7 gives "14020307".
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", today.year, today.month, today.day);
    return text;
}

const kv::Value* entry(const kv::Dictionary& args, const std::string& key) {
    auto it = args.find(key);
    // An absent key and a key whose value is none both count as missing, so the caller takes its
    // default.
    return it == args.end() || it->second.isNone() ? nullptr : &it->second;
}

// A text value goes in as it is; any other kind goes in as its toString text.
std::string textOf(const kv::Value& value) { return value.isText() ? value.asText() : value.toString(); }

}  // namespace

// Raised as an exception: a Builder catches and stores it, while the sign-in builder's try block
// turns it into a failed build.
void EXRequestFactory::checkCommandValue(const char* field, std::string_view value) {
    if (!INParameterUtil::isSendableUnescaped(value))
        throw kv::Exception(kInvalidParameter, std::string(field) + " holds a separator or control character");
}

// With no value from outside, this request can never be refused and goes straight to
// buildRequestForCommand.
EXRequestPtr EXRequestFactory::buildDepositListRequest() { return Builder("SequenceId CIF acc L=Language").build(); }

EXRequestPtr EXRequestFactory::buildInfoRequestForDeposit(const std::string& depositNumber) {
    // The deposit number is typed, so a number holding a space or "#" is refused before anything
    // is built.
    return Builder("SequenceId CIF acc Deposit L=Language").typed("Deposit", depositNumber).build();
}

EXRequestPtr EXRequestFactory::buildBalanceRequestForDeposit(const std::string& depositNumber) {
    return Builder("SequenceId CIF bo Deposit L=Language").typed("Deposit", depositNumber).build();
}

EXRequestPtr EXRequestFactory::buildStatementRequestForDeposit(const std::string& depositNumber) {
    return Builder("SequenceId CIF no 100 Deposit L=Language").typed("Deposit", depositNumber).build();
}

EXRequestPtr EXRequestFactory::buildStatementRequestForDepositAndMinDateAndMaxDate(const std::string& depositNumber,
                                                                                   const std::string& minDate,
                                                                                   const std::string& maxDate) {
    // The dates are checked as typed values in the order MinDate, MaxDate, Deposit, and a refusal
    // names the first failing one.
    return Builder("SequenceId CIF md 100 MinDate MaxDate Deposit L=Language")
        .typed("MinDate", minDate)
        .typed("MaxDate", maxDate)
        .typed("Deposit", depositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildIbanRequestForDeposit(const std::string& depositNumber) {
    return Builder("SequenceId CIF gi Deposit L=Language").typed("Deposit", depositNumber).build();
}

EXRequestPtr EXRequestFactory::buildCardListRequest() { return Builder("SequenceId CIF lc L=Language").build(); }

EXRequestPtr EXRequestFactory::buildBalanceRequestForCard(const EXCardArgs& card) {
    // The card builders set carriesSecret, so the filled command with its PIN and CVV never goes
    // to the debug log.
    return Builder("SequenceId CIF cb PIN PAN CVV ExpiresAt L=Language", true).card(card).build();
}

EXRequestPtr EXRequestFactory::buildStatementRequestForCard(const EXCardArgs& card) {
    return Builder("SequenceId CIF cs PIN PAN CVV ExpiresAt L=Language", true).card(card).build();
}

EXRequestPtr EXRequestFactory::buildStatementRequestForCardAndMinDateAndMaxDate(const EXCardArgs& card,
                                                                                const std::string&,
                                                                                const std::string&) {
    return buildStatementRequestForCard(card);
}

EXRequestPtr EXRequestFactory::buildHotCardRequestForCard(const EXCardArgs& card) {
    return Builder("SequenceId CIF ht PIN PAN CVV ExpiresAt L=Language", true).card(card).build();
}

EXRequestPtr EXRequestFactory::buildLoanListRequest() { return Builder("SequenceId CIF li L=Language").build(); }

EXRequestPtr EXRequestFactory::buildInfoRequestForLoan(const std::string& loanNumber) {
    return Builder("SequenceId CIF T Loan L=Language").typed("Loan", loanNumber).build();
}

EXRequestPtr EXRequestFactory::buildPaymentRequestForLoan(const std::string& loanNumber, const kv::Decimal& amount,
                                                          const std::optional<std::string>& sourceDepositNumber) {
    Builder builder("SequenceId CIF LP Amount Loan SourceDeposit L=Language");
    // Without a source deposit, the empty text is filled in its place.
    builder.fixed("Amount", decimalText(amount))
        .typed("Loan", loanNumber)
        .typed("SourceDeposit", sourceDepositNumber.value_or(""));
    // This line logs the command before build fills SequenceId and CIF, so those still show as
    // placeholders.
    kv::logLine("command: [" + builder.filled() + "]");
    return builder.build();
}

EXRequestPtr EXRequestFactory::buildLoanPlanRequest() {
    return Builder("SequenceId CIF lo LoanCode L=Language").fixed("LoanCode", "LOAN").build();
}

EXRequestPtr EXRequestFactory::buildInterestPlanRequest() {
    return Builder("SequenceId CIF R DepositType L=Language").fixed("DepositType", "0").build();
}

EXRequestPtr EXRequestFactory::buildCurrencyRateRequestForCurrencyList(const std::vector<std::string>& currencyCodes) {
    // "{0}" sits right before "L=Language" with no space, because each code brings its own
    // trailing space: codes "USD" and "EUR" give "U USD EUR L=Language", and an empty list gives
    // "U L=Language".
    Builder builder("SequenceId CIF U {0}L=Language");
    std::string codes;
    for (auto& code : currencyCodes) {
        // Each code is checked under the field name "Code". The joined codes then go in with one
        // fixed fill, so the check has to be made here first.
        builder.check("Code", code);
        codes += code + " ";
    }
    return builder.fixed("{0}", codes).build();
}

EXRequestPtr EXRequestFactory::buildBranchListRequest() {
    // The full branch list uses the same template as the search, with the fixed keyword "all".
    return Builder("SequenceId CIF A Keyword L=Language").fixed("Keyword", "all").build();
}

EXRequestPtr EXRequestFactory::buildBranchInfoRequestForKeyword(const std::string& keyword) {
    // The keyword is free text, so it is escaped and not typed: a keyword with spaces stays one
    // word.
    return Builder("SequenceId CIF A Keyword L=Language").escaped("Keyword", keyword).build();
}

EXRequestPtr EXRequestFactory::buildLastStatusRequestForChequeType(int32_t chequeType,
                                                                   const std::string& depositNumber) {
    return Builder("SequenceId CIF LASTCHEQUESSTATUS ChequeType Deposit L=Language")
        .fixed("ChequeType", chequeType == 2 ? "M" : "T")
        .typed("Deposit", depositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildPaymentRequestForBillWithBillingId(const std::string& billingId,
                                                                       const std::string& paymentId,
                                                                       const EXCardArgs& card) {
    return Builder("SequenceId CIF cbp PIN PAN CVV ExpiresAt BillingId PaymentId L=Language", true)
        .card(card)
        .typed("BillingId", billingId)
        .typed("PaymentId", paymentId)
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferConstraintsRequestForTransferType(int32_t transferType) {
    static const int32_t serviceIds[] = {
        INParameterUtil::NORMAL_TRANSFER_TO_OWN_SERVICE_ID,
        INParameterUtil::NORMAL_TRANSFER_SERVICE_ID,
        INParameterUtil::ACH_SERVICE_ID,
        INParameterUtil::RTGS_SERVICE_ID,
        INParameterUtil::NORMAL_AUTO_TRANSFER_TO_OWN_SERVICE_ID,
        INParameterUtil::NORMAL_AUTO_TRANSFER_SERVICE_ID,
    };
    // Types 1 to 6 pick from the six-entry table, e.g. 1 gives NORMAL_TRANSFER_TO_OWN_SERVICE_ID
    // and 6 gives NORMAL_AUTO_TRANSFER_SERVICE_ID. Zero, negative or larger values take
    // NULL_TRANSFER_CONSTRAINT, and the bounds test keeps the index inside the array.
    const int32_t serviceId = transferType >= 1 && transferType <= 6
                                  ? serviceIds[transferType - 1]
                                  : static_cast<int32_t>(INParameterUtil::NULL_TRANSFER_CONSTRAINT);
    return Builder("SequenceId CIF TransferConstraint TransferType L=Language")
        .fixed("TransferType", std::to_string(serviceId))
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferNFTRequestWithSourceNumber(const std::string& sourceNumber,
                                                                       const std::string& targetNumber,
                                                                       const kv::Decimal& amount) {
    // The template puts the target before the source. Fills go by name, so only the order of
    // checks follows the calls.
    return Builder("SequenceId CIF at Amount TargetDeposit SourceDeposit L=Language")
        .fixed("Amount", decimalText(amount))
        .typed("TargetDeposit", targetNumber)
        .typed("SourceDeposit", sourceNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferRTGRequestWithDeposit(const std::string& depositNumber,
                                                                  const std::string& iban, const std::string& nameFrst,
                                                                  const std::string& nameLast,
                                                                  const std::string& telphone,
                                                                  const kv::Decimal& amount) {
    // The names are free text and are escaped; the IBAN, phone and deposit go in unescaped and are
    // checked.
    return Builder("SequenceId CIF RT Amount IBAN NameFrst NameLast Telphone Deposit L=Language")
        .fixed("Amount", decimalText(amount))
        .typed("IBAN", iban)
        .escaped("NameFrst", nameFrst)
        .escaped("NameLast", nameLast)
        .typed("Telphone", telphone)
        .typed("Deposit", depositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferACHRequestWithDeposit(const std::string& depositNumber,
                                                                  const std::string& iban, const std::string& name,
                                                                  const kv::Decimal& amount) {
    return Builder("SequenceId CIF achTransfer Amount IBAN Name Deposit L=Language")
        .fixed("Amount", decimalText(amount))
        .typed("IBAN", iban)
        .escaped("Name", name)
        .typed("Deposit", depositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferSOTRequestWithSourceDeposit(
    const std::string& sourceNumber, const std::string& targetNumber, const kv::Decimal& amount,
    const std::string& termSize, const std::string& count, const std::string& termType, const std::string& startDate) {
    // Placeholders are filled by name, so their template order (StartsAt before TermType) differs
    // from the parameter order without effect. Only the order in which refusals are found follows
    // the calls.
    return Builder("SequenceId CIF AUTOTRANSFER Amount TermSize Count StartsAt TermType Source Target L=Language")
        .fixed("Amount", decimalText(amount))
        .typed("TermSize", termSize)
        .typed("Count", count)
        .typed("StartsAt", startDate)
        .typed("TermType", termType)
        .typed("Source", sourceNumber)
        .typed("Target", targetNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket(
    const std::string& requestId, const std::optional<std::string>& pin, const std::optional<std::string>& otp,
    const std::optional<std::string>& ticket) {
    // The template holds PIN, Ticket, OTP, but they are filled and checked as PIN, OTP, Ticket.
    // orNull runs first, so the check sees the empty-string parameter for a missing code.
    return Builder("SequenceId CIF tar RequestId PIN Ticket OTP L=Language", true)
        .typed("RequestId", requestId)
        .typed("PIN", orNull(pin))
        .typed("OTP", orNull(otp))
        .typed("Ticket", orNull(ticket))
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferCTCRequestForSourceCard(const EXCardArgs& sourceCard,
                                                                    const EXCardArgs& targetCard,
                                                                    const kv::Decimal& amount) {
    // Only the target card's PAN goes into the command; its PIN, CVV and expiry are not used.
    return Builder("SequenceId CIF tr PIN Amount SourcePAN CVV ExpiresAt TargetPAN L=Language", true)
        .typed("PIN", sourceCard.PIN)
        .fixed("Amount", decimalText(amount))
        .typed("SourcePAN", sourceCard.PAN)
        .typed("CVV", sourceCard.CVV)
        .typed("ExpiresAt", sourceCard.ExpiresAt)
        .typed("TargetPAN", targetCard.PAN)
        .build();
}

EXRequestPtr EXRequestFactory::buildTransferCTDRequestForSourceCard(const EXCardArgs& card,
                                                                    const std::string& depositNumber,
                                                                    const kv::Decimal& amount) {
    // The deposit number follows the card fields here, and Amount is fixed while the rest are
    // typed and checked.
    return Builder("SequenceId CIF tr PIN Amount PAN CVV ExpiresAt Deposit L=Language", true)
        .typed("PIN", card.PIN)
        .fixed("Amount", decimalText(amount))
        .typed("PAN", card.PAN)
        .typed("CVV", card.CVV)
        .typed("ExpiresAt", card.ExpiresAt)
        .typed("Deposit", depositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildConfirmationRequestForTransferWithRequestId(const std::string& requestId) {
    // Unlike the confirmation with codes, this one is not marked secret, so the filled command
    // reaches the debug log.
    return Builder("SequenceId CIF ar RequestId L=Language").typed("RequestId", requestId).build();
}

EXRequestPtr EXRequestFactory::buildStandingOrderListRequest() {
    // The unfiltered list sends the same command as the filtered one, with an empty marker for
    // each of the four filters.
    return Builder("SequenceId CIF AUTOTRANSFERLIST aAmount bAmount startAt deposit L=Language")
        .fixed("aAmount", INParameterUtil::getEmptyNumberParameter())
        .fixed("bAmount", INParameterUtil::getEmptyNumberParameter())
        .fixed("startAt", INParameterUtil::getEmptyDateParameter())
        .fixed("deposit", INParameterUtil::getEmptyDepositParameter())
        .build();
}

EXRequestPtr EXRequestFactory::buildStandingOrderListRequestFilteredWithDeposit(
    const std::optional<std::string>& depositNumber, const std::optional<kv::Decimal>& minAmount,
    const std::optional<kv::Decimal>& maxAmount, const std::optional<std::string>& startDate) {
    Builder builder("SequenceId CIF AUTOTRANSFERLIST aAmount bAmount startAt deposit L=Language");
    // A missing amount becomes the empty number parameter, while a given one becomes its decimal
    // text.
    builder.fixed("aAmount", minAmount ? decimalText(*minAmount) : INParameterUtil::getEmptyNumberParameter());
    builder.fixed("bAmount", maxAmount ? decimalText(*maxAmount) : INParameterUtil::getEmptyNumberParameter());
    // A given start date comes from outside and is checked; a missing one gets the empty date
    // parameter.
    if (startDate) {
        builder.typed("startAt", *startDate);
    } else {
        builder.fixed("startAt", INParameterUtil::getEmptyDateParameter());
    }
    // A given deposit number is checked the same way; without one, the empty deposit parameter
    // goes in.
    if (depositNumber) {
        builder.typed("deposit", *depositNumber);
    } else {
        builder.fixed("deposit", INParameterUtil::getEmptyDepositParameter());
    }
    return builder.build();
}

EXRequestPtr EXRequestFactory::buildStandingEventListRequestForDeposit(const std::string& depositNumber,
                                                                       const std::string& standingOrderSerial) {
    // Status is always the empty-string parameter; only the deposit and serial come from the
    // caller.
    return Builder("SequenceId CIF AUTOTRANSFERDETAIL Deposit Serial Status L=Language")
        .typed("Deposit", depositNumber)
        .typed("Serial", standingOrderSerial)
        .fixed("Status", INParameterUtil::getEmptyStringParameter())
        .build();
}

EXRequestPtr EXRequestFactory::buildIncomingEventListRequest() {
    // Up to today: a fixed end date in the past would hide every newer event.
    return Builder(
               "SequenceId CIF DESTINATIONAUTOTRANSFERLIST aDate bDate aAmount bAmount serial status source target "
               "L=Language")
        .fixed("aDate", "13800101")
        .fixed("bDate", todayPersian())
        .fixed("aAmount", INParameterUtil::getEmptyNumberParameter())
        .fixed("bAmount", INParameterUtil::getEmptyNumberParameter())
        .fixed("serial", INParameterUtil::getEmptyStringParameter())
        .fixed("status", INParameterUtil::getEmptyStringParameter())
        .fixed("source", INParameterUtil::getEmptyDepositParameter())
        .fixed("target", INParameterUtil::getEmptyDepositParameter())
        .build();
}

EXRequestPtr EXRequestFactory::buildIncomingEventListRequestFilteredWithArgs(const kv::Dictionary& args) {
    Builder builder(
        "SequenceId CIF DESTINATIONAUTOTRANSFERLIST aDate bDate aAmount bAmount serial status source target "
        "L=Language");
    const kv::Value* minDate = entry(args, "MinDate");
    const kv::Value* maxDate = entry(args, "MaxDate");
    const kv::Value* minAmount = entry(args, "MinAmount");
    const kv::Value* maxAmount = entry(args, "MaxAmount");
    const kv::Value* target = entry(args, "Target");
    // A given date is checked as a typed value; textOf first turns a non-text entry into text.
    if (minDate) {
        builder.typed("aDate", textOf(*minDate));
    } else {
        builder.fixed("aDate", "13800101");
    }
    // Without an end date the range ends today, as the unfiltered list does:
    // a fixed end date in the past would hide every newer event, and a start
    // date after it would ask for an empty range.
    if (maxDate) {
        builder.typed("bDate", textOf(*maxDate));
    } else {
        builder.fixed("bDate", todayPersian());
    }
    // A missing amount becomes "0" here, whereas the unfiltered list sends the empty number
    // parameter.
    builder.fixed("aAmount", minAmount ? decimalText(minAmount->asDecimal()) : "0");
    builder.fixed("bAmount", maxAmount ? decimalText(maxAmount->asDecimal()) : "0");
    builder.fixed("serial", INParameterUtil::getEmptyStringParameter());
    builder.fixed("status", INParameterUtil::getEmptyStringParameter());
    builder.fixed("source", INParameterUtil::getEmptyDepositParameter());
    // A given target goes in as checked text; the source filter is always the empty deposit
    // parameter.
    if (target) {
        builder.typed("target", textOf(*target));
    } else {
        builder.fixed("target", INParameterUtil::getEmptyDepositParameter());
    }
    return builder.build();
}

EXRequestPtr EXRequestFactory::buildStandingOrderStopRequestForSerial(const std::string& serial) {
    return Builder("SequenceId CIF CANCELAUTOTRANSFER Serial L=Language").typed("Serial", serial).build();
}

EXRequestPtr EXRequestFactory::buildPeriodicsListRequestForDeposit(const std::string& depositNumber) {
    // "all all" are fixed words of the template; only the deposit comes from outside.
    return Builder("SequenceId CIF pl Deposit all all L=Language").typed("Deposit", depositNumber).build();
}

EXRequestPtr EXRequestFactory::buildAddPeriodicRequestForPeroidic(const EXPeriodicArgs& periodic) {
    // Periodic type 1 picks "bp"; any other value picks "sp". The cancel builder below chooses
    // between "PBCA" and "PSCA" the same way.
    return Builder(periodic.PeriodicType == 1 ? "SequenceId CIF bp Period Deposit L=Language"
                                              : "SequenceId CIF sp Period Deposit L=Language")
        .fixed("Period", periodText(periodic.DurationType))
        .typed("Deposit", periodic.DepositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildCancelPeriodicRequestForPeroidic(const EXPeriodicArgs& periodic) {
    return Builder(periodic.PeriodicType == 1 ? "SequenceId CIF PBCA Period Deposit L=Language"
                                              : "SequenceId CIF PSCA Period Deposit L=Language")
        .fixed("Period", periodText(periodic.DurationType))
        .typed("Deposit", periodic.DepositNumber)
        .build();
}

EXRequestPtr EXRequestFactory::buildChangeUsernameRequestForOldValue(const std::string& oldValue,
                                                                     const std::string& newValue) {
    // The old and new user names are credentials: kept out of the log.
    return Builder("SequenceId CIF CHANGEUSERNAME OldValue NewValue L=Language", true)
        .typed("OldValue", oldValue)
        .typed("NewValue", newValue)
        .build();
}

EXRequestPtr EXRequestFactory::buildChangePasswordRequestForOldValue(const std::string& oldValue,
                                                                     const std::string& newValue) {
    // Both passwords make this request secret, so the filled command stays out of the debug log.
    return Builder("SequenceId CIF cp OldValue NewValue L=Language", true)
        .typed("OldValue", oldValue)
        .typed("NewValue", newValue)
        .build();
}

EXRequestPtr EXRequestFactory::buildChangeDepositPinRequestForOldValue(const std::string& oldValue,
                                                                       const std::string& newValue) {
    // It is marked secret and checked the same way as the password change, with its own command
    // word.
    return Builder("SequenceId CIF CHANGESECONDPASSWORD OldValue NewValue L=Language", true)
        .typed("OldValue", oldValue)
        .typed("NewValue", newValue)
        .build();
}

EXRequestPtr EXRequestFactory::buildChangeCardPinRequestForCard(const EXCardArgs& card, const std::string& newPin) {
    // The PIN goes into "OldPIN". Filling a plain "PIN" would match inside both "OldPIN" and
    // "NewPIN" regardless of case, giving e.g. "Old1234 ... New1234".
    return Builder("SequenceId CIF cc OldPIN PAN CVV ExpiresAt NewPIN L=Language", true)
        .card(card, "OldPIN")
        .typed("NewPIN", newPin)
        .build();
}

EXRequestPtr EXRequestFactory::buildPaymentServiceListRequest() {
    // This template has no placeholder but the two leading ones, so the request can never be
    // refused.
    return Builder("SequenceId CIF PAYMENTSERVICES").build();
}

EXRequestPtr EXRequestFactory::buildPaymentPreviewRequestForPayment(const EXPaymentArgs& payment) {
    // The typed service values are kept out of the log as well.
    return Builder("SequenceId CIF PAYMENTPREVIEW PaymentId PRM0 VAL0 PRM1 VAL1 PRM2 VAL2 PRM3 VAL3 PRM4 VAL4", true)
        .typed("PaymentId", payment.PaymentId)
        .paymentParameters(payment.Elements)
        .build();
}

EXRequestPtr EXRequestFactory::buildPaymentConfirmRequestForPayment(const EXPaymentArgs& payment) {
    // The card fields are checked first, then PaymentId, then up to five parameter pairs, so a
    // refusal names the first failing one in that order.
    return Builder(
               "SequenceId CIF PAYMENT PIN PAN CVV ExpiresAt PaymentId PRM0 VAL0 PRM1 VAL1 PRM2 VAL2 PRM3 VAL3 PRM4 "
               "VAL4",
               true)
        .card(payment.Card)
        .typed("PaymentId", payment.PaymentId)
        .paymentParameters(payment.Elements)
        .build();
}
