/*
 * Builds the program's alerts on AlertView and routes their dismissal to callbacks stored on each
 * alert. The blocks, message, yes/no, data-entry and progress variants share one process-wide
 * delegate. On dismissal, that delegate calls the alert's OnCancelled for the cancel button and
 * OnDismissed with the button index for any other. The OK, no-key and popup alerts get no
 * delegate. Data and setData reach an alert's text field by searching its subviews.
 */
#include "plavet/Extenders/UIAlertViewExtender.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TextField.h"
#include "src/Core/Utilitys/CELocalizedText.h"

using kv::ui::AlertView;

namespace {

// Forwards each dismissal to the static dispatcher, so one stateless delegate can serve every
// alert.
class SharedDismissalHandler : public kv::ui::AlertViewDelegate {
public:
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex) override {
        UIAlertViewExtender::alertViewDidDismissWithButtonIndex(alert, buttonIndex);
    }
};

// Shows the field's keyboard once the alert is on screen.
class DataEntryAlert : public AlertView {
public:
    std::shared_ptr<kv::ui::TextField> field;
    void didMoveToSuperview() override {
        AlertView::didMoveToSuperview();
        if (superview() && field) field->becomeFirstResponder();
    }
};

}  // namespace

std::shared_ptr<kv::ui::AlertViewDelegate> UIAlertViewExtender::sharedHandler() {
    // Alerts hold their delegate weakly; the one handler lives for the process.
    static const auto handler = std::make_shared<SharedDismissalHandler>();
    return handler;
}

// A press on the cancel button calls only OnCancelled and then stops. Any other index reaches
// OnDismissed with that index. An empty callback is skipped, not called.
void UIAlertViewExtender::alertViewDidDismissWithButtonIndex(AlertView& alert, int buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex()) {
        if (auto& cancelled = alert.OnCancelled()) cancelled();
        return;
    }
    if (auto& dismissed = alert.OnDismissed()) dismissed(buttonIndex);
}

// Sets an empty title, so only the message shows. A null delegate is passed through as it is.
UIAlertViewExtender::Alert UIAlertViewExtender::initWithMessageAndEventHandler(
    const std::string& message, const std::shared_ptr<kv::ui::AlertViewDelegate>& delegate) {
    auto alert = std::make_shared<AlertView>();
    alert->setTitle("");
    alert->setMessage(message);
    alert->setDelegate(delegate);
    return alert;
}

// Starts with no message and no buttons; the caller fills these in and shows the alert.
UIAlertViewExtender::Alert UIAlertViewExtender::createWithBlocks() {
    return initWithMessageAndEventHandler("", sharedHandler());
}

// Either callback may be empty; alertViewDidDismissWithButtonIndex then skips it.
UIAlertViewExtender::Alert UIAlertViewExtender::createWithMessage(const std::string& message,
                                                                  std::function<void()> onCancelled,
                                                                  std::function<void(int)> onDismissed) {
    auto alert = initWithMessageAndEventHandler(message, sharedHandler());
    alert->setOnCancelled(std::move(onCancelled));
    alert->setOnDismissed(std::move(onDismissed));
    return alert;
}

UIAlertViewExtender::Alert UIAlertViewExtender::askYesNo(const std::string& message, std::function<void()> onYes,
                                                         std::function<void()> onNo) {
    auto alert = createWithBlocks();
    alert->setMessage(message);
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.Yes"));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.No"));
    // Yes is added first, so index 0 means Yes. Every other index, No included, goes to onNo.
    alert->setOnDismissed([onYes = std::move(onYes), onNo = std::move(onNo)](int index) {
        if (index == 0) {
            if (onYes) onYes();
        } else if (onNo) {
            onNo();
        }
    });
    alert->show();
    return alert;
}

UIAlertViewExtender::Alert UIAlertViewExtender::createForDataEntryWithMessage(const std::string& message) {
    auto alert = std::make_shared<DataEntryAlert>();
    // Three trailing newlines pad the message below its text. The field below gets a fixed frame
    // (x 12, y 50, 260 by 30) inside the alert.
    alert->setMessage(message + "\n\n\n");
    alert->setDelegate(sharedHandler());
    auto field = std::make_shared<kv::ui::TextField>(kv::ui::Rect{12, 50, 260, 30});
    field->setBorderStyle(kv::ui::TextBorderStyle::RoundedRect);
    field->setBackgroundColor(kv::ui::Color::white());
    alert->addSubview(field);
    // The alert keeps the field so didMoveToSuperview can focus it. As a subview, it is also what
    // Data and setData find.
    alert->field = field;
    return alert;
}

UIAlertViewExtender::Alert UIAlertViewExtender::createAsProgressBarWithMessage(const std::string& message) {
    // Adds one newline below the message. The spinner gets a fixed 30-point square at x 127, y 55
    // and starts animating before the alert is shown.
    auto alert = initWithMessageAndEventHandler(message + "\n", sharedHandler());
    auto spinner = std::make_shared<kv::ui::ActivityIndicatorView>(kv::ui::Rect{127, 55, 30, 30});
    spinner->startAnimating();
    alert->addSubview(spinner);
    return alert;
}

UIAlertViewExtender::Alert UIAlertViewExtender::initWithMessage(const std::string& message) {
    auto alert = initWithMessageAndEventHandler(message, nullptr);
    // addButtonWithTitle answers the new button's index, and that index becomes the cancel index,
    // so the single OK button is the cancel button.
    alert->setCancelButtonIndex(alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK")));
    return alert;
}

// Sets no buttons and no delegate.
UIAlertViewExtender::Alert UIAlertViewExtender::initNoKeyWithMessage(const std::string& message) {
    return initWithMessageAndEventHandler(message, nullptr);
}

// Returns the shown alert so the caller can keep it.
UIAlertViewExtender::Alert UIAlertViewExtender::popup(const std::string& message) {
    auto alert = initWithMessage(message);
    alert->show();
    return alert;
}

// Answers the text of the first TextField subview, as added by createForDataEntryWithMessage.
// Answers nullopt when there is none.
std::optional<std::string> UIAlertViewExtender::Data(const AlertView& alert) {
    for (auto& sub : alert.subviews())
        if (sub->isMemberOf<kv::ui::TextField>()) return static_cast<kv::ui::TextField&>(*sub).text();
    return std::nullopt;
}

// Sets the text on every TextField subview; with none, nothing changes.
void UIAlertViewExtender::setData(AlertView& alert, const std::string& text) {
    for (auto& sub : alert.subviews())
        if (sub->isMemberOf<kv::ui::TextField>()) static_cast<kv::ui::TextField&>(*sub).setText(text);
}
