#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Connectable.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace kv::ui {

class GestureRecognizer;
class View;
class Window;
struct Touch;

using ViewPtr = std::shared_ptr<View>;

// The kinds of view the renderer paints, one painter each (Plain: only the
// background).
enum class PaintKind : unsigned char {
    Plain,
    Label,
    Button,
    ImageView,
    ActivityIndicator,
    TextField,
    SegmentedControl,
    PageControl,
    WebView,
    TableViewCell,
    PickerView,
    ScrollView,
};
inline constexpr size_t kPaintKindCount = static_cast<size_t>(PaintKind::ScrollView) + 1;

// A rectangle of the screen with its subviews: the base of every visible
// thing. Views are always held by std::shared_ptr (make them with
// std::make_shared); a view owns its subviews and its gesture recognisers,
// and knows its superview only weakly.
//
// Geometry: `frame` is in the superview's coordinates; `bounds` is the view's
// own coordinate space, whose origin is the scroll offset for views that
// scroll (0, 0 otherwise). The renderer walks the tree and reads the
// properties of each kind of view; views do not draw themselves.
class View : public Object, public Connectable {
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry
    Rect frame() const { return frame_; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    // Sets the size (the frame keeps its origin) and the bounds origin.
    void setBounds(const Rect& bounds);
    Point boundsOrigin() const { return boundsOrigin_; }
    virtual void setBoundsOrigin(const Point& origin);
    Point center() const { return frame_.center(); }
    void setCenter(const Point& center);

    // --- hierarchy
    ViewPtr superview() const { return superview_.lock(); }
    const std::vector<ViewPtr>& subviews() const { return subviews_; }
    // Moves `view` from its old superview (if any) to the end of this one's subviews (on top).
    void addSubview(const ViewPtr& view);
    void insertSubview(const ViewPtr& view, size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const ViewPtr& view);
    void sendSubviewToBack(const ViewPtr& view);
    // True for the view itself as well.
    bool isDescendantOfView(const View* ancestor) const;
    // The window at the root of this view's tree, or none.
    std::shared_ptr<Window> window() const;
    // The topmost ancestor (the view itself when it has no superview).
    ViewPtr rootView();
    // This view as a shared pointer.
    ViewPtr self();
    std::shared_ptr<const View> self() const;

    // --- tags
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The view itself or the first descendant (depth first, in subview order)
    // with the tag; none when there is none.
    ViewPtr viewWithTag(int tag);

    // --- appearance
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    Color backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    // Whether this view and none of its ancestors is hidden.
    bool isVisibleInTree() const;
    // Which of the renderer's painters draws this view's content: each painted
    // class answers its own kind, and its subclasses inherit it.
    virtual PaintKind paintKind() const { return PaintKind::Plain; }
    // Whether the view, while it shows, changes the whole picture and not
    // only its own area (an alert or sheet dims everything behind it).
    virtual bool drawsOverWholeScreen() const { return false; }

    // --- display. A view is marked as needing display when anything it
    // shows changes (its own setters do it; a subclass marks itself for
    // what it adds); the window paints what is marked on its next frame and
    // then clears the marks (DisplayMarks).
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // Given to an animation listed with DisplayMarks::animationStarted
    // before each frame: it marks the view when its picture moved on.
    virtual void displayTick() {}

    // --- text direction. A view without a direction of its own (Inherited,
    // the default) takes its superview's; a tree that sets none is Auto.
    // The shell sets the interface language's direction once, at the root.
    // The painters ask the view which way a text runs; alignment stays as
    // asked for either way.
    TextDirection textDirection() const { return textDirection_; }
    void setTextDirection(TextDirection direction);
    // The direction in force: the view's own, else the nearest ancestor's, else Auto.
    TextDirection effectiveTextDirection() const;
    // Whether `text`, shown by this view, runs right to left: the tree's
    // direction, unless every strong character of the text reads the other
    // way (an English address on a Persian screen, a Persian name on an
    // English one), which keeps the text's own direction. A text without
    // strong characters (digits) takes the tree's.
    bool isRightToLeft(const std::string& text) const;
    // `alignment` as drawn in this view: Natural becomes the reading side of
    // the direction in force (right to left: Right; else Left); the others
    // stay as they are.
    TextAlignment resolvedAlignment(TextAlignment alignment) const;

    // --- interaction
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // Views are enabled; controls can be disabled.
    virtual bool isEnabled() const { return true; }

    // --- coordinates. A null view stands for the window (the root of the tree).
    Point convertPointToView(const Point& point, const View* view) const;
    Point convertPointFromView(const Point& point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;

    // --- hit testing. `point` is in this view's coordinates. Answers the
    // deepest visible, interactive, enabled view under the point, topmost
    // subview first, or none.
    virtual ViewPtr hitTest(const Point& point);
    virtual bool pointInside(const Point& point) const;

    // --- first responder (one for the whole process, like the keyboard focus)
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Answers whether this view now holds the focus.
    bool becomeFirstResponder();
    // Answers false only when the view holds the focus and refuses to give it up.
    bool resignFirstResponder();
    bool isFirstResponder() const;
    static ViewPtr currentFirstResponder();
    // Makes the first responder resign when it is this view or inside it.
    bool endEditing(bool force);

    // --- gestures
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // --- touches, delivered to the view under the finger. The base passes
    // them on to the superview; views that handle touches override them.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);

    // --- layout
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view when marked, then its subviews, top down.
    void layoutIfNeeded();
    // The size the view would like for its content; its frame size by default.
    virtual Size sizeThatFits(const Size& size) const;
    void sizeToFit();

    // Layout properties every view takes: "frame", "tag", "hidden",
    // "interaction", "alpha", "background", "clips".
    const LayoutProperties& layoutProperties() const override;

    // --- run-time type tests
    template <class T>
    bool isKindOf() const {
        if constexpr (std::is_base_of_v<T, View>) return true;
        else return dynamic_cast<const T*>(this) != nullptr;
    }
    // Exactly of class T: a subclass does not count.
    template <class T>
    bool isMemberOf() const {
        return typeid(*this) == typeid(T);
    }

    std::string toString() const override;

protected:
    // Hooks around changes of the tree.
    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}
    // Sent to a view and to each view it holds, outer views first, when the
    // window at the root of their tree changed: they joined one, left it or
    // moved to another. What the tree decides for its views (the direction
    // of their texts) is known here.
    virtual void didMoveToWindow() {}
    // Asked after the present holder agreed to let the focus go, just before
    // this view takes it (text fields ask their delegate here).
    virtual bool shouldBecomeFirstResponder() { return true; }
    // Sent to the view that gained or lost the focus.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

    // Sets a property the view shows, marking the view when it changed.
    template <class T, class U>
    void setShown(T& member, U&& value) {
        if (member == value) return;
        member = std::forward<U>(value);
        setNeedsDisplay();
    }
    // Marks the area the view and its subviews cover now, in the tree that
    // is shown: called before and after a change of where or whether it
    // shows (the old area and the new one are both painted again).
    void markDrawnArea();

private:
    friend class DisplayMarks;
    void detach();
    // The area covered by the view and the subviews it does not clip, in its
    // superview's bounds coordinates; `whole` set when something in it
    // changes the whole picture.
    Rect drawnExtent(bool& whole) const;
    // Adds `area`, given in this view's bounds coordinates, to the marks
    // when this view's tree is the one shown.
    void markAreaOfBounds(Rect area) const;
    bool isInShownTree() const;
    // Sends didMoveToWindow to this view and everything it holds.
    void announceMoveToWindow();

    Rect frame_;
    Point boundsOrigin_;
    std::weak_ptr<View> superview_;
    std::vector<ViewPtr> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    int tag_ = 0;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    bool clipsToBounds_ = false;
    TextDirection textDirection_ = TextDirection::Inherited;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    bool needsDisplay_ = false;
};

}  // namespace kv::ui
