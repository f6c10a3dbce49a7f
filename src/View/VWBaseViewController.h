#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "plavet/Validation/ZNValidatorList.h"

// The base of every screen controller: the header bar (title, buttons A and
// B) and footer bar (buttons A to D) from the screen's layout, the screen's
// validators, and the closure through which it hands a result back to the
// screen that opened it. Made through its concrete bases, the form and the
// paged controller, which load their layouts and send the page hooks.
//
// Button tags: header A 1 (back), header B 2 (done), footer A 3 (refresh),
// footer B 4 (add, filter or search), footer C (never shown), footer D 6 (help).
class VWBaseViewController : public kv::ui::ViewController {
public:
    enum ItemTag : unsigned {
        kHeaderItemBack = 1,
        kHeaderItemDone = 2,
        kFooterItemRefresh = 3,
        kFooterItemAction = 4,
        kFooterItemHelp = 6,
    };

    // Sender (the screen, or a dialog's page) and the screen's result.
    using ClosedHandler = std::function<void(const kv::ObjectPtr& sender, const kv::Value& result)>;

    const std::shared_ptr<kv::ui::View>& MyHeader() const { return myHeader_; }
    const std::shared_ptr<kv::ui::Label>& MyHeaderText() const { return myHeaderText_; }
    const std::shared_ptr<kv::ui::Button>& MyHeaderItemA() const { return myHeaderItemA_; }
    const std::shared_ptr<kv::ui::Button>& MyHeaderItemB() const { return myHeaderItemB_; }
    const std::shared_ptr<kv::ui::ActivityIndicatorView>& MyActivityIndicator() const { return myActivityIndicator_; }
    const std::shared_ptr<kv::ui::View>& MyFooter() const { return myFooter_; }
    const std::shared_ptr<kv::ui::Button>& MyFooterItemA() const { return myFooterItemA_; }
    const std::shared_ptr<kv::ui::Button>& MyFooterItemB() const { return myFooterItemB_; }
    const std::shared_ptr<kv::ui::Button>& MyFooterItemC() const { return myFooterItemC_; }
    const std::shared_ptr<kv::ui::Button>& MyFooterItemD() const { return myFooterItemD_; }

    const ZNValidatorList::Validators& Validators() const { return validators_.validators(); }
    void setValidators(ZNValidatorList::Validators validators) { validators_.setValidators(std::move(validators)); }
    void includeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
        validators_.includeValidator(validator);
    }
    void excludeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
        validators_.excludeValidator(validator);
    }
    // YES when the input is acceptable; NO after the first failing
    // validator's alert has been shown.
    bool validate() const { return validators_.validate(); }

    const ClosedHandler& OnViewControllerClosed() const { return onViewControllerClosed_; }
    void setOnViewControllerClosed(ClosedHandler handler) { onViewControllerClosed_ = std::move(handler); }

    // The layout's header and footer actions pass the tapped button's tag on.
    void headerItem_Clicked(const kv::ObjectPtr& sender);
    void footerItem_Clicked(const kv::ObjectPtr& sender);
    // Empty: screens override them.
    virtual void onHeaderItemClicked(unsigned tag) {}
    virtual void onFooterItemClicked(unsigned tag) {}

    // Spin and stop the header's activity indicator.
    void showProgress();
    void hideProgress();

    // Shows a header or footer button with a bundle image as its background.
    static void showItem(const std::shared_ptr<kv::ui::Button>& item, const std::string& imageName);

    const kv::ui::Connections& connections() const override;

    void loadView() override;
    // Fits the loaded layout to the height the view was given (with or
    // without the status bar, tall or short screen): the header stays at the
    // top, the tallest of the view's parts (the scroller) takes the change,
    // and what lies under it (page indicator, footer) keeps its distance to
    // the bottom. Runs before each appearance; the bases fit their pages too.
    virtual void fitLayoutToView();
    // Gives the header title the header's width between the buttons shown,
    // as far from either edge as the farther-reaching button, so that it
    // stays centred; the title shrinks or wraps in that width before it is
    // cut. Runs on each appearance, after the screen has chosen its buttons.
    void fitHeaderTitle();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    explicit VWBaseViewController(const std::string& nibName);

    // Gives a page its frame; a form page's own scroller takes the change of
    // height with it.
    static void fitPage(const std::shared_ptr<kv::ui::View>& page, const kv::ui::Rect& frame);

private:
    std::shared_ptr<kv::ui::View> myHeader_;
    std::shared_ptr<kv::ui::Label> myHeaderText_;
    std::shared_ptr<kv::ui::Button> myHeaderItemA_;
    std::shared_ptr<kv::ui::Button> myHeaderItemB_;
    std::shared_ptr<kv::ui::ActivityIndicatorView> myActivityIndicator_;
    std::shared_ptr<kv::ui::View> myFooter_;
    std::shared_ptr<kv::ui::Button> myFooterItemA_;
    std::shared_ptr<kv::ui::Button> myFooterItemB_;
    std::shared_ptr<kv::ui::Button> myFooterItemC_;
    std::shared_ptr<kv::ui::Button> myFooterItemD_;
    ZNValidatorList validators_;
    ClosedHandler onViewControllerClosed_;
    double fittedHeight_ = 0;
    // The layout's tallest part, chosen when the layout loads.
    std::weak_ptr<kv::ui::View> stretch_;
};
