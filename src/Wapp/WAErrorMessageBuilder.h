#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"
#include "src/Wapp/WAErrorMessage.h"

// The error contexts: which part of the application failed.
inline constexpr const char* WAErrorContextCommon = "common";
inline constexpr const char* WAErrorContextSignIn = "signin";
inline constexpr const char* WAErrorContextCard = "card";
inline constexpr const char* WAErrorContextLoanDetail = "loandetail";
inline constexpr const char* WAErrorContextLoanPayment = "loanpayment";
inline constexpr const char* WAErrorContextBillPayment = "billpayment";
inline constexpr const char* WAErrorContextTransferNFT = "transfernft";
inline constexpr const char* WAErrorContextTransferRTG = "transferrtg";
inline constexpr const char* WAErrorContextTransferACH = "transferach";
inline constexpr const char* WAErrorContextTransferSOT = "transfersot";
inline constexpr const char* WAErrorContextIBAN = "iban";
inline constexpr const char* WAErrorContextPeriodicAdd = "periodicadd";
inline constexpr const char* WAErrorContextPeriodicCancel = "periodiccancel";
inline constexpr const char* WAErrorContextChangeUsername = "changeusername";
inline constexpr const char* WAErrorContextChangePassword = "changepassword";
inline constexpr const char* WAErrorContextChangeDepositPin = "changedepositpin";
inline constexpr const char* WAErrorContextPayment = "payment";

// Turns a failure into the text of its alert, from the translator block
// "ErrorMessage" (titles "context|tag", values a text or "@context|tag"),
// read once per interface language. Lookups match the tag exactly first, then by
// containment (the entry's tag inside the given one).
class WAErrorMessageBuilder {
public:
    static std::shared_ptr<WAErrorMessageBuilder> Current();
    // Builds a table from entries (title, value) in order (tests; Current uses the bundle's).
    static std::shared_ptr<WAErrorMessageBuilder> withEntries(
        const std::vector<std::pair<std::string, std::string>>& entries);

    const std::vector<WAErrorMessagePtr>& ErrorMessages() const { return errorMessages_; }
    WAErrorMessagePtr errorMessageWithContext(const std::string& context, const std::string& tag) const;

    // With no tag the failure's reason is the tag. A context without the tag
    // takes the common context's text; unmatched there too: the unhandled
    // text alone (the reason goes to the log), or for a failure to reach the
    // bank the unhandled text, a line break and the connection's own words.
    static std::string buildWithContext(const std::string& context, const std::optional<std::string>& tag,
                                        const kv::ExceptionPtr& exception,
                                        const std::optional<std::string>& text = std::nullopt);
    // The text of a failed confirmation. When the request went out and no
    // answer came back, the bank may have carried it out: the customer is told
    // the outcome is unknown and to look at the statement or the history
    // before trying again. When the bank carried it out but the phone could
    // not store it, the customer is told so, and to look at the statement
    // before trying again. When it was not sent because the phone could not
    // record it first, the customer is told that nothing was moved. A refusal
    // the bank answered reads as `refused` makes it.
    static std::string buildForConfirmation(const kv::ExceptionPtr& exception,
                                            const std::function<std::string(const kv::ExceptionPtr&)>& refused);
    // Why no operation can be recorded before it goes, as it holds now: the
    // text that says nothing was sent, and why. This phone stores nothing
    // (its data read-only, its storage full: the words of home's notice);
    // it stores again but the session's lists hold what it could not store
    // (signing in again helps); or the failed record `failure` names the
    // storage (a nearly full one takes the check's write and not the
    // record). None while it stores.
    static std::optional<std::string> storageRefusal(const kv::ExceptionPtr& failure = nullptr);
    // The text of a failed sign-in: the bank's refusal in the sign-in's or
    // the common text. When the bank could not be reached or did not answer,
    // the connection's own reason ("Could not connect to the bank.") follows
    // the unhandled text on a line of its own, as on every other screen.
    static std::string buildForSignIn(const kv::ExceptionPtr& exception);
    // The first context that matches wins, then the common context;
    // unmatched: the unhandled text alone.
    static std::string buildWithAnyContextIn(const std::vector<std::string>& contexts,
                                             const std::optional<std::string>& tag, const kv::ExceptionPtr& exception,
                                             const std::optional<std::string>& text = std::nullopt);

    // The same operations on this table.
    std::string build(const std::string& context, const std::optional<std::string>& tag,
                      const kv::ExceptionPtr& exception, const std::optional<std::string>& text) const;
    std::string buildAny(const std::vector<std::string>& contexts, const std::optional<std::string>& tag,
                         const kv::ExceptionPtr& exception, const std::optional<std::string>& text) const;

private:
    void resolveAliases();
    std::string unhandledText() const;
    std::vector<WAErrorMessagePtr> errorMessages_;
};
