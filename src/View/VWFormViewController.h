#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/LayoutLoader.h"
#include "plavet/UX/UXScrollView.h"
#include "src/View/VWBaseViewController.h"
#include "src/View/VWFormView.h"

// The base of the single-page screens: the layout "VWFormViewController"
// (header, footer, MyScroller holding the page) and one form page, owned by
// the screen, to which it forwards its appearance events.
//
// A form screen's viewDidLoad, after this one's: load its page
// (loadViewPage), show header A (and B with a localised title when the
// screen has a done action), then send the page ctor.
class VWFormViewController : public VWBaseViewController {
public:
    VWFormViewController();
    // A screen with a layout of its own built like "VWFormViewController".
    explicit VWFormViewController(const std::string& nibName);

    const std::shared_ptr<UXScrollView>& MyScroller() const { return myScroller_; }
    const std::shared_ptr<VWFormView>& ViewPage() const { return viewPage_; }
    void setViewPage(std::shared_ptr<VWFormView> page) { viewPage_ = std::move(page); }

    // Adds the page to MyScroller, makes it the ViewPage shown by this screen
    // and sends it onInit.
    void preview(const std::shared_ptr<VWFormView>& page);

    // Header A shows "ico-back.png"; header B gets the stretched
    // "confirm.png" with a white title over a black shadow, and stays hidden.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void fitLayoutToView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    const kv::ui::Connections& connections() const override;

protected:
    // The one way a form screen gets its page: loads the page's layout (its
    // tall variant on a tall screen) and previews the object at `object` (0
    // unless the layout holds several pages). None, nothing done and the reason
    // logged, when that object is not a Page.
    template <class Page>
    std::shared_ptr<Page> loadViewPage(const std::string& layoutName, size_t object = 0) {
        std::string error;
        auto page = std::dynamic_pointer_cast<Page>(loadLayoutObject(layoutName, object, error));
        if (!page) {
            logMissingPage(layoutName, error);
            return nullptr;
        }
        preview(page);
        return page;
    }
    // Shows header button B titled with the text of "Done".
    void showDoneItem();
    // Pops the screen; then, when the opener listens (OnViewControllerClosed),
    // hands it the result, made only then.
    void closeWithResult(const std::function<kv::Value()>& result);

private:
    static kv::ObjectPtr loadLayoutObject(const std::string& layoutName, size_t object, std::string& error);
    static void logMissingPage(const std::string& layoutName, const std::string& error);

    std::shared_ptr<UXScrollView> myScroller_;
    std::shared_ptr<VWFormView> viewPage_;
};
