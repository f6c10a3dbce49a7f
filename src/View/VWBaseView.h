#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "plavet/UI/ZNView.h"

class VWBaseViewController;
template <class Screen, class Base>
class VWPageOf;

// The base of every page. A page gets its screen's appearance events as the
// hooks below (sent by the form and paged controllers), has a title
// (ViewName) that a paged screen shows in its header, and answers the edit
// question of the text fields whose EventHandler it is.
//
// Hooks are empty here; a page overrides those it needs and, when a page
// base of the framework implements one, calls that base's version first.
class VWBaseView : public ZNView, public kv::ui::TextFieldDelegate {
public:
    using ZNView::ZNView;

    virtual void onInit() {}
    virtual void onViewDidAppear(bool animated) {}
    virtual void onViewDidDisappear(bool animated) {}
    virtual void onViewDidLayoutSubviews() {}
    virtual void onViewDidLoad() {}
    virtual void onViewDidUnload() {}
    virtual void onViewWillAppear(bool animated) {}
    virtual void onViewWillDisappear(bool animated) {}
    virtual void onViewWillLayoutSubviews() {}
    virtual void onViewWillUnload() {}
    // Shows and decorates the footer buttons the page uses.
    virtual void customize() {}
    virtual void onHeaderItemClicked(unsigned tag) {}
    virtual void onFooterItemClicked(unsigned tag) {}

    // The page's title; empty until the page names itself.
    const std::string& ViewName() const { return viewName_; }

    // A ZNTextField's edit is accepted when the text it makes is at most the
    // field's MaxTextLength (UTF-16 units) or the inserted text holds a line
    // break; other fields are not limited here. The field's own filter has
    // already tested its pattern.
    bool textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                const std::string& replacement) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(VWBaseView)

protected:
    void setViewName(const std::string& name) { viewName_ = name; }

    // The control being edited on a form page, and whether its scroller is
    // shrunk for the keyboard.
    kv::ui::ViewPtr focusedTextField() const { return focusedTextField_.lock(); }
    void setFocusedTextField(const kv::ui::ViewPtr& field) { focusedTextField_ = field; }
    bool isKeyboardVisible() const { return isKeyboardVisible_; }
    void setKeyboardVisible(bool visible) { isKeyboardVisible_ = visible; }

private:
    // The screen showing the page, held without owning it. Only the screens'
    // own doors set it (a form screen's preview, through which its
    // loadViewPage goes; a paged screen's loadViewPage, addViewPages and the
    // making of a page listed to be made when first shown), and
    // a page reaches it only typed, as VWPageOf's screen(). The form page's
    // keyboard handling reads the screen's window and footer from it.
    friend class VWFormView;
    friend class VWFormViewController;
    friend class VWPanoViewController;
    template <class Screen, class Base>
    friend class VWPageOf;
    std::shared_ptr<VWBaseViewController> shownBy() const { return shownBy_.lock(); }
    void setShownBy(const std::shared_ptr<VWBaseViewController>& screen) { shownBy_ = screen; }

    std::weak_ptr<VWBaseViewController> shownBy_;
    std::string viewName_;
    std::weak_ptr<kv::ui::View> focusedTextField_;
    bool isKeyboardVisible_ = false;
};
