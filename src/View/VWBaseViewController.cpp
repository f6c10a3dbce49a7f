/*
 * Gives every screen its shared behaviour. Header and footer taps reach the tag hooks, and the
 * header indicator can be spun and stopped. Outlets and actions are wired by layout name. When the
 * layout loads, the controller records the view's height and its tallest direct subview. Before
 * each appearance that subview absorbs any change of height, and the parts below it move with the
 * bottom edge. The header title is then fitted between the visible buttons. fitPage does the same
 * kind of fitting for one page and its form scroller.
 */
#include "src/View/VWBaseViewController.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "src/View/VWFormView.h"
#include "src/View/VWListPage.h"

VWBaseViewController::VWBaseViewController(const std::string& nibName) : kv::ui::ViewController(nibName) {}

void VWBaseViewController::headerItem_Clicked(const kv::ObjectPtr& sender) {
    // A sender that is not a view is ignored, and a view's tag is passed on as unsigned.
    if (auto button = std::dynamic_pointer_cast<kv::ui::View>(sender))
        onHeaderItemClicked(static_cast<unsigned>(button->tag()));
}

void VWBaseViewController::footerItem_Clicked(const kv::ObjectPtr& sender) {
    if (auto button = std::dynamic_pointer_cast<kv::ui::View>(sender))
        onFooterItemClicked(static_cast<unsigned>(button->tag()));
}

void VWBaseViewController::showProgress() {
    if (myActivityIndicator_) myActivityIndicator_->startAnimating();
}

void VWBaseViewController::hideProgress() {
    if (myActivityIndicator_) myActivityIndicator_->stopAnimating();
}

// A null button is left alone; otherwise it is unhidden before its background image is set.
void VWBaseViewController::showItem(const std::shared_ptr<kv::ui::Button>& item, const std::string& imageName) {
    if (!item) return;
    item->setHidden(false);
    item->setBackgroundImage(kv::ui::Image::named(imageName));
}

const kv::ui::Connections& VWBaseViewController::connections() const {
    // Built once per process: the base controller's connections plus the header and footer outlets
    // and the two tap actions, whose names must match those in the layout.
    static const kv::ui::Connections table(
        kv::ui::ViewController::connections(),
        {
            kv::ui::outlet("MyHeader", &VWBaseViewController::myHeader_),
            kv::ui::outlet("MyHeaderText", &VWBaseViewController::myHeaderText_),
            kv::ui::outlet("MyHeaderItemA", &VWBaseViewController::myHeaderItemA_),
            kv::ui::outlet("MyHeaderItemB", &VWBaseViewController::myHeaderItemB_),
            kv::ui::outlet("MyActivityIndicator", &VWBaseViewController::myActivityIndicator_),
            kv::ui::outlet("MyFooter", &VWBaseViewController::myFooter_),
            kv::ui::outlet("MyFooterItemA", &VWBaseViewController::myFooterItemA_),
            kv::ui::outlet("MyFooterItemB", &VWBaseViewController::myFooterItemB_),
            kv::ui::outlet("MyFooterItemC", &VWBaseViewController::myFooterItemC_),
            kv::ui::outlet("MyFooterItemD", &VWBaseViewController::myFooterItemD_),
            kv::ui::action("headerItem_Clicked:", &VWBaseViewController::headerItem_Clicked),
            kv::ui::action("footerItem_Clicked:", &VWBaseViewController::footerItem_Clicked),
        });
    return table;
}

void VWBaseViewController::loadView() {
    kv::ui::ViewController::loadView();
    if (!isViewLoaded()) return;
    // The loaded height is the reference that fitLayoutToView measures later changes against.
    fittedHeight_ = view()->frame().height();
    std::shared_ptr<kv::ui::View> stretch;
    for (auto& sub : view()->subviews())
        if (!stretch || sub->frame().height() > stretch->frame().height()) stretch = sub;
    stretch_ = stretch;
}

void VWBaseViewController::fitLayoutToView() {
    if (!isViewLoaded()) return;
    auto root = view();
    const double height = root->bounds().height();
    // For example, a layout loaded at 460 in a view now 548 high gives a delta of 88: the stretch
    // part grows by 88 and everything below it moves down 88.
    const double delta = height - fittedHeight_;
    if (delta == 0) return;
    // Recorded before the stretch check, so a later call measures from the new height even when
    // nothing could be stretched.
    fittedHeight_ = height;
    auto stretch = stretch_.lock();
    // The stretch part must still be a direct child of the root view, or no frames are touched.
    if (!stretch || stretch->superview() != root) return;
    // Taken before any frame changes, so every part is tested against the stretch part's old
    // bottom.
    const double bottom = stretch->frame().maxY();
    for (auto& sub : root->subviews()) {
        auto frame = sub->frame();
        // Parts starting above that bottom, such as the header, keep their frames.
        if (sub == stretch) frame.size.height += delta;
        else if (frame.minY() >= bottom) frame.origin.y += delta;
        else continue;
        sub->setFrame(frame);
    }
}

void VWBaseViewController::fitHeaderTitle() {
    // Needs a header, a title and the title placed directly in that header; otherwise nothing
    // changes.
    if (!myHeader_ || !myHeaderText_ || myHeaderText_->superview() != myHeader_) return;
    constexpr double kGap = 6;
    const double width = myHeader_->bounds().width();
    double inset = kGap;
    for (const auto& item : {myHeaderItemA_, myHeaderItemB_}) {
        if (!item || item->isHidden() || item->superview() != myHeader_) continue;
        const auto at = item->frame();
        // A button in the left half reaches from the left edge to its right side, and one in the
        // right half from its left side to the right edge. For example, in a 320-wide header a
        // back button ending at 45 gives 51, and a done button starting at 270 gives 56; the
        // larger value, 56, wins.
        inset = std::max(inset, (at.midX() < width / 2 ? at.maxX() : width - at.minX()) + kGap);
    }
    auto frame = myHeaderText_->frame();
    frame.origin.x = inset;
    // With an inset of 56 the title spans 56 to 264, a width of 208. Overlapping buttons clamp the
    // width at zero rather than going negative.
    frame.size.width = std::max(0.0, width - 2 * inset);
    myHeaderText_->setFrame(frame);
}

void VWBaseViewController::viewWillAppear(bool animated) {
    kv::ui::ViewController::viewWillAppear(animated);
    // The layout is fitted first, so the title is measured against the header's fitted width.
    fitLayoutToView();
    fitHeaderTitle();
}

void VWBaseViewController::viewDidAppear(bool animated) {
    kv::ui::ViewController::viewDidAppear(animated);
    // Fitted again here because the screen may have shown or hidden buttons after viewWillAppear.
    fitHeaderTitle();
}

void VWBaseViewController::fitPage(const std::shared_ptr<kv::ui::View>& page, const kv::ui::Rect& frame) {
    if (!page) return;
    // The change is measured before the new frame is applied. For example, a form page going from
    // 400 to 488 grows its scroller by 88.
    const double delta = frame.height() - page->frame().height();
    page->setFrame(frame);
    // List pages refit their content on every call, even when the height is unchanged.
    if (auto list = std::dynamic_pointer_cast<VWListPage>(page)) list->fitContentToHeight(frame.height());
    auto form = std::dynamic_pointer_cast<VWFormView>(page);
    if (!form || delta == 0) return;
    // Only a scroller that is a direct child of the page is resized.
    if (auto& scroller = form->MyScroller(); scroller && scroller->superview() == page) {
        auto inner = scroller->frame();
        inner.size.height += delta;
        scroller->setFrame(inner);
    }
}
