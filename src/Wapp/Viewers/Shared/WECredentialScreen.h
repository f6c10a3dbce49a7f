#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/Exchange/EXRequest.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

class WECredentialViewPage;

// What one secret-changing form names: its texts, the configuration keys of
// the new value's length bounds, and how its answer is reported.
struct WECredentialKind {
    const char* titleKey;
    const char* placeholderKeys[3];  // current, new, repeated
    const char* emptyKeys[3];
    const char* notEqualKey;
    const char* lengthKey;  // "{0}" the minimum, "{1}" the maximum
    const char* minLengthKey;
    const char* maxLengthKey;
    const char* sameValueKey;
    const char* successKey;
    const char* failureKey;
    // Sent and not answered: what the customer looks at to learn whether the
    // change was made (the next sign-in, the next use of the card).
    const char* unknownKey;
    std::vector<std::string> errorContexts;
    bool digitsOnly;     // a card PIN or the second password: number pad, at most 15 digits
    bool plain = false;  // a user name: shown as typed, no show box
};

// The forms that change a secret (user name, password, second password, card
// PIN): current, new and repeated value, all three hidden unless the customer
// ticks the show box (a user name is no secret: shown as typed, no box). The change button runs the validators, refuses
// command separators, refuses a new value equal to the current one, then sends one request straight to the session with
// the form as its subscriber. Success is told in an alert whose OK pops the form; a failure leaves the form open with
// what was typed. A change sent without an answer back may have been made: the alert says how to find out, and its OK
// pops the form too, so that the same change is not simply sent again.
class WECredentialScreen : public VWFormViewControllerOf<WECredentialViewPage, WEFormScreen>,
                           public EXExchangeSubscriber {
public:
    virtual const WECredentialKind& Kind() const = 0;
    // The text of a change sent without an answer back: the kind's.
    virtual const char* unknownKey() const { return Kind().unknownKey; }

    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    // The change button.
    void change();

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;

protected:
    WECredentialScreen(std::string layoutName, std::string headerKey, size_t pageObject = 0)
        : VWFormViewControllerOf(std::move(layoutName), std::move(headerKey), pageObject) {}

    // Builds this form's request for the typed values and sends it.
    virtual void proceed(const std::string& oldValue, const std::string& newValue) = 0;
    // What a confirmed change means on the phone, before the customer is told.
    virtual void changed(const std::string& oldValue, const std::string& newValue) {}
    // What a change that may have been made means on the phone, before the
    // customer is told.
    virtual void changeUnknown(const std::string& oldValue, const std::string& newValue) {}
    // What a change the bank refused means on the phone.
    virtual void changeRefused(const std::string& oldValue, const std::string& newValue) {}
    // Wraps the request with this form as subscriber and queues it.
    void send(const EXRequestPtr& request);
    // The change is not sent (the phone could not record what must be
    // recorded before it goes): the overlay goes, the alert of `messageKey`
    // tells why, and the form stays with what was typed.
    void notSent(const std::string& messageKey);

private:
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
