/*
 * Implements the single-page form screen. preview places a loaded page inside MyScroller, sized to
 * the scroller's bounds, records it as the ViewPage and tells it which screen shows it. The screen
 * then relays its appearance and unload events to that page. fitLayoutToView refits the page each
 * time the screen's layout is refitted, but only while the page is still a direct subview of
 * MyScroller. MyScroller is wired from the layout through the outlet table; while it is null,
 * preview still records and initialises the page but adds it to nothing.
 */
#include "src/View/VWFormViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"

VWFormViewController::VWFormViewController() : VWFormViewController(VWLayoutName::resolve("VWFormViewController")) {}

VWFormViewController::VWFormViewController(const std::string& nibName) : VWBaseViewController(nibName) {}

void VWFormViewController::preview(const std::shared_ptr<VWFormView>& page) {
    // A null page is ignored: nothing is recorded and onInit is not sent.
    if (!page) return;
    if (myScroller_) {
        myScroller_->addSubview(page);
        // The page keeps its own origin and takes the scroller's bounds size.
        fitPage(page, {page->frame().origin, myScroller_->bounds().size});
    }
    viewPage_ = page;
    // The screen is set before onInit, so the page's own set-up can already reach the screen that
    // shows it.
    page->setShownBy(kv::sharedSelf(this));
    page->onInit();
}

kv::ObjectPtr VWFormViewController::loadLayoutObject(const std::string& layoutName, size_t object, std::string& error) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve(layoutName));
    error = loaded.error;
    return loaded.objectAt(object);
}

void VWFormViewController::logMissingPage(const std::string& layoutName, const std::string& error) {
    kv::logError(layoutName + ": page missing " + error);
}

void VWFormViewController::showDoneItem() {
    if (auto done = MyHeaderItemB()) {
        done->setHidden(false);
        done->setTitle(CELocalizedText::textForKey("Done"));
    }
}

void VWFormViewController::closeWithResult(const std::function<kv::Value()>& result) {
    // Kept alive until the opener has been told.
    auto self = selfController();
    // The screen is popped first. The listener is then called with the screen still held by self.
    // The result function runs only if it is non-empty; otherwise an empty value is passed.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    if (auto& closed = OnViewControllerClosed()) closed(self, result ? result() : kv::Value());
}

void VWFormViewController::viewDidLoad() {
    VWBaseViewController::viewDidLoad();
    showItem(MyHeaderItemA(), "ico-back.png");
    if (auto done = MyHeaderItemB()) {
        done->setBackgroundImage(UIImageExtender::stretchableNamed("confirm.png"));
        done->setTitleColor(kv::ui::Color::white());
        done->setTitleShadowColor(kv::ui::Color::black());
    }
}

void VWFormViewController::fitLayoutToView() {
    VWBaseViewController::fitLayoutToView();
    // The superview check skips a page that was moved out of the scroller, so such a page keeps
    // its own frame.
    if (viewPage_ && myScroller_ && viewPage_->superview() == myScroller_)
        fitPage(viewPage_, {viewPage_->frame().origin, myScroller_->bounds().size});
}

void VWFormViewController::viewWillAppear(bool animated) {
    VWBaseViewController::viewWillAppear(animated);
    if (viewPage_) viewPage_->onViewWillAppear(animated);
}

void VWFormViewController::viewDidAppear(bool animated) {
    VWBaseViewController::viewDidAppear(animated);
    if (viewPage_) viewPage_->onViewDidAppear(animated);
}

void VWFormViewController::viewWillDisappear(bool animated) {
    // The page hears will-disappear before the base does, while in the appear events the base goes
    // first; unload likewise reaches the page before the base.
    if (viewPage_) viewPage_->onViewWillDisappear(animated);
    VWBaseViewController::viewWillDisappear(animated);
}

void VWFormViewController::viewDidUnload() {
    if (viewPage_) viewPage_->onViewDidUnload();
    VWBaseViewController::viewDidUnload();
}

const kv::ui::Connections& VWFormViewController::connections() const {
    // Extends the base's outlet table with MyScroller; it is built once, on first call, and shared
    // by every instance.
    static const kv::ui::Connections table(VWBaseViewController::connections(),
                                           {
                                               kv::ui::outlet("MyScroller", &VWFormViewController::myScroller_),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(VWFormViewController);
