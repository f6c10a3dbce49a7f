#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Decimal.h"
#include "platform/foundation/Value.h"
#include "src/Core/Exchange/Core/EXCommand.h"
#include "src/Core/Exchange/Core/OMAuthenticationInfo.h"
#include "src/Core/Exchange/EXRequest.h"

// One parameter pair of a payment profile: the element's server-side id and
// the value typed for it.
struct EXPaymentParameter {
    std::string ServerSideId;
    std::string Value;
};

// What the card builders read of a card (kept in memory only, never logged).
struct EXCardArgs {
    std::string PIN;
    std::string PAN;
    std::string CVV;
    std::string ExpiresAt;
};

// What the payment builders read of a service payment: its profile's
// ServerSideId, the profile's elements in order, and the paying card.
struct EXPaymentArgs {
    std::string PaymentId;
    std::vector<EXPaymentParameter> Elements;
    EXCardArgs Card;
};

// What the periodic-report builders read of a report request.
struct EXPeriodicArgs {
    int32_t PeriodicType = 0;
    int32_t DurationType = 0;
    std::string DepositNumber;
};

// Turns a filled command into the request that goes to the server: fills the
// two leading placeholders, pads, encrypts and frames the HTTP body.
class EXRequestFactory {
public:
    EXRequestFactory() = delete;

    // Body "LogOn" + client public key + " " + cipher text; OpCode 0, no verb.
    // The sequence counter is neither used nor advanced.
    static EXRequestPtr buildSignInRequestForAuthenticationInfo(const OMAuthenticationInfo& info);

    // Fills "SequenceId" with the next value of the process-wide counter and
    // "CIF" with "0"; body session id + " " + cipher text; OpCode 1, Verb the
    // filled command. `carriesSecret` (a PIN, CVV2, password, second password,
    // new PIN, OTP or ticket) keeps the command out of the log.
    //
    // When building fails (no cryptographer, no session id yet, encryption
    // failure) the request comes back with an empty body and the error in
    // Error(); the exchange client reports that error instead of posting.
    static EXRequestPtr buildRequestForCommand(EXCommand& command, bool carriesSecret = false);

    // Fills "PRM0".."PRM4" and "VAL0".."VAL4" from the elements in order
    // ("null" for pairs without an element); elements past the fifth are ignored.
    static EXCommand& replaceStringInCommand(EXCommand& command, const std::vector<EXPaymentParameter>& elements);

    // The plain text that is encrypted: the command, plus one space when its
    // length in UTF-16 units is a multiple of 16 (0 included).
    static std::string plainTextForCommand(const std::string& command);

    // The command templates (EXRequestFactoryCommands.cpp). Entities are
    // passed as the fields a builder reads of them: a deposit's or loan's
    // Number, a card's EXCardArgs. Typed values that go into the command
    // unescaped are checked first: one that holds a space, "#", ":", "," or a
    // control character would shift the command's fields, so the request
    // comes back unsent with the error "InvalidRequestParameter" naming the
    // field (never the value), which the exchange reports to the sender.
    // Builders of commands with a PIN, CVV2, password, second password, new
    // PIN, OTP, ticket, typed service values or user names mark the request
    // CarriesSecret.
    static EXRequestPtr buildDepositListRequest();
    static EXRequestPtr buildInfoRequestForDeposit(const std::string& depositNumber);
    static EXRequestPtr buildBalanceRequestForDeposit(const std::string& depositNumber);
    static EXRequestPtr buildStatementRequestForDeposit(const std::string& depositNumber);
    static EXRequestPtr buildStatementRequestForDepositAndMinDateAndMaxDate(const std::string& depositNumber,
                                                                            const std::string& minDate,
                                                                            const std::string& maxDate);
    static EXRequestPtr buildIbanRequestForDeposit(const std::string& depositNumber);
    static EXRequestPtr buildCardListRequest();
    static EXRequestPtr buildBalanceRequestForCard(const EXCardArgs& card);
    static EXRequestPtr buildStatementRequestForCard(const EXCardArgs& card);
    // No card template carries dates: the same command as without them.
    static EXRequestPtr buildStatementRequestForCardAndMinDateAndMaxDate(const EXCardArgs& card,
                                                                         const std::string& minDate,
                                                                         const std::string& maxDate);
    static EXRequestPtr buildHotCardRequestForCard(const EXCardArgs& card);
    static EXRequestPtr buildLoanListRequest();
    static EXRequestPtr buildInfoRequestForLoan(const std::string& loanNumber);
    // Without a source deposit the field is empty (two spaces in a row).
    static EXRequestPtr buildPaymentRequestForLoan(const std::string& loanNumber, const kv::Decimal& amount,
                                                   const std::optional<std::string>& sourceDepositNumber);
    static EXRequestPtr buildLoanPlanRequest();
    static EXRequestPtr buildInterestPlanRequest();
    static EXRequestPtr buildCurrencyRateRequestForCurrencyList(const std::vector<std::string>& currencyCodes);
    static EXRequestPtr buildBranchListRequest();
    static EXRequestPtr buildBranchInfoRequestForKeyword(const std::string& keyword);
    static EXRequestPtr buildLastStatusRequestForChequeType(int32_t chequeType, const std::string& depositNumber);
    static EXRequestPtr buildPaymentRequestForBillWithBillingId(const std::string& billingId,
                                                                const std::string& paymentId, const EXCardArgs& card);
    static EXRequestPtr buildTransferConstraintsRequestForTransferType(int32_t transferType);
    static EXRequestPtr buildTransferNFTRequestWithSourceNumber(const std::string& sourceNumber,
                                                                const std::string& targetNumber,
                                                                const kv::Decimal& amount);
    static EXRequestPtr buildTransferRTGRequestWithDeposit(const std::string& depositNumber, const std::string& iban,
                                                           const std::string& nameFrst, const std::string& nameLast,
                                                           const std::string& telphone, const kv::Decimal& amount);
    static EXRequestPtr buildTransferACHRequestWithDeposit(const std::string& depositNumber, const std::string& iban,
                                                           const std::string& name, const kv::Decimal& amount);
    static EXRequestPtr buildTransferSOTRequestWithSourceDeposit(const std::string& sourceNumber,
                                                                 const std::string& targetNumber,
                                                                 const kv::Decimal& amount, const std::string& termSize,
                                                                 const std::string& count, const std::string& termType,
                                                                 const std::string& startDate);
    // None or empty codes travel as "null".
    static EXRequestPtr buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket(
        const std::string& requestId, const std::optional<std::string>& pin, const std::optional<std::string>& otp,
        const std::optional<std::string>& ticket);
    static EXRequestPtr buildTransferCTCRequestForSourceCard(const EXCardArgs& sourceCard, const EXCardArgs& targetCard,
                                                             const kv::Decimal& amount);
    static EXRequestPtr buildTransferCTDRequestForSourceCard(const EXCardArgs& card, const std::string& depositNumber,
                                                             const kv::Decimal& amount);
    static EXRequestPtr buildConfirmationRequestForTransferWithRequestId(const std::string& requestId);
    static EXRequestPtr buildStandingOrderListRequest();
    static EXRequestPtr buildStandingOrderListRequestFilteredWithDeposit(
        const std::optional<std::string>& depositNumber, const std::optional<kv::Decimal>& minAmount,
        const std::optional<kv::Decimal>& maxAmount, const std::optional<std::string>& startDate);
    static EXRequestPtr buildStandingEventListRequestForDeposit(const std::string& depositNumber,
                                                                const std::string& standingOrderSerial);
    // Events from "13800101" up to today's Solar Hijri date.
    static EXRequestPtr buildIncomingEventListRequest();
    // Entries "MinDate", "MaxDate" (texts "%4d%.2d%.2d"), "MinAmount",
    // "MaxAmount" (amounts) and "Target" (the target deposit's Number); the
    // dates default to "13800101" and today.
    static EXRequestPtr buildIncomingEventListRequestFilteredWithArgs(const kv::Dictionary& args);
    static EXRequestPtr buildStandingOrderStopRequestForSerial(const std::string& serial);
    static EXRequestPtr buildPeriodicsListRequestForDeposit(const std::string& depositNumber);
    static EXRequestPtr buildAddPeriodicRequestForPeroidic(const EXPeriodicArgs& periodic);
    static EXRequestPtr buildCancelPeriodicRequestForPeroidic(const EXPeriodicArgs& periodic);
    static EXRequestPtr buildChangeUsernameRequestForOldValue(const std::string& oldValue, const std::string& newValue);
    static EXRequestPtr buildChangePasswordRequestForOldValue(const std::string& oldValue, const std::string& newValue);
    static EXRequestPtr buildChangeDepositPinRequestForOldValue(const std::string& oldValue,
                                                                const std::string& newValue);
    static EXRequestPtr buildChangeCardPinRequestForCard(const EXCardArgs& card, const std::string& newPin);
    static EXRequestPtr buildPaymentServiceListRequest();
    static EXRequestPtr buildPaymentPreviewRequestForPayment(const EXPaymentArgs& payment);
    static EXRequestPtr buildPaymentConfirmRequestForPayment(const EXPaymentArgs& payment);

    // Raises "InvalidRequestParameter" naming `field` when `value` holds a
    // command separator or a control character.
    static void checkCommandValue(const char* field, std::string_view value);

    // Where ordinary requests take the session id from (the session installs
    // it); none before the first successful sign-in.
    using SessionIdProvider = std::function<std::optional<std::string>()>;
    static void setSessionIdProvider(SessionIdProvider provider);
};
