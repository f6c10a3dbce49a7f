#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewPage.h"

// The add-by-number forms: the card form stores the card here; the deposit
// form stores another person's deposit here and has the server verify the
// customer's own; the loan form always has the server verify the loan.
// OnViewControllerClosed gets the added item; the form then pops itself.
class WENovaViewController : public VWFormViewControllerOf<WENovaViewPage>, public DTChangeEventHandler {
public:
    virtual const WENovaKind& Kind() const = 0;
    // The add button, once the validators passed.
    virtual void add(const WENovaViewPage& page) = 0;

    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

protected:
    // Tells the closure, then pops.
    void finish(const kv::ObjectPtr& item);
    // What a verification without a new item says.
    virtual std::string notFoundText(const DTChangeCompletedEventArgs& args) const { return ""; }
    virtual const char* errorContext() const { return "common"; }
    // Leaves the handlers of the repository asked to verify.
    virtual void leaveRepository() {}

    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};

class WENovaCardViewController : public WENovaViewController {
public:
    const WENovaKind& Kind() const override;
    void add(const WENovaViewPage& page) override;
};

class WENovaDposViewController : public WENovaViewController {
public:
    const WENovaKind& Kind() const override;
    void add(const WENovaViewPage& page) override;

protected:
    std::string notFoundText(const DTChangeCompletedEventArgs& args) const override;
    void leaveRepository() override;
};

class WENovaLoanViewController : public WENovaViewController {
public:
    const WENovaKind& Kind() const override;
    void add(const WENovaViewPage& page) override;

protected:
    std::string notFoundText(const DTChangeCompletedEventArgs& args) const override;
    const char* errorContext() const override { return "loandetail"; }
    void leaveRepository() override;
};
