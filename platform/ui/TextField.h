#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextFieldDelegate.h"

namespace kv::ui {

// The keyboards, by the platform's numbering.
enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,  // digits only
    PhonePad = 5,   // digits and "-", the dash that groups an account number
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,  // digits and a decimal point
};

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };

// A single line of editable text. While it holds the focus (first responder)
// the keyboard shows, and the editing operations below change its text, each
// edit first asked of the delegate. Setting the text from code asks nobody.
//
// Positions and ranges count UTF-16 units of the text. A secure field is
// drawn as bullets and its text never appears in toString() or a log line.
class TextField : public Control {
public:
    TextField();
    explicit TextField(const Rect& frame);
    ~TextField() override;
    PaintKind paintKind() const override { return PaintKind::TextField; }

    const std::string& text() const { return text_; }
    // Puts the caret at the end; no delegate is asked and no action is sent.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder) { setShown(placeholder_, placeholder); }
    Font font() const { return font_; }
    void setFont(const Font& font) { setShown(font_, font); }
    // Above 0, a placeholder too long for the field is set smaller, down to
    // this size, before it is cut at its end. 0 (the default): at the font's size.
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { setShown(minimumFontSize_, size); }
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setShown(textColor_, color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { setShown(alignment_, alignment); }
    KeyboardType keyboardType() const { return keyboardType_; }
    // A change while the field is edited shows the other keyboard.
    void setKeyboardType(KeyboardType type);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { setShown(secure_, secure); }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { setShown(borderStyle_, style); }
    ImagePtr background() const { return background_; }
    void setBackground(ImagePtr image) { setShown(background_, std::move(image)); }
    ImagePtr disabledBackground() const { return disabledBackground_; }
    void setDisabledBackground(ImagePtr image) { setShown(disabledBackground_, std::move(image)); }

    // What the renderer draws: the text, or one bullet per character of a
    // secure text. Empty when there is no text (the placeholder shows then).
    std::string displayText() const;

    // The delegate is held weakly. Subclasses may override the setter (to
    // keep a delegate of their own); they reach the field's slot through
    // TextField::setDelegate.
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    bool isEditing() const { return isFirstResponder(); }
    // The caret (length 0) or the selection, in UTF-16 units.
    TextRange selectedRange() const { return selection_; }
    void setSelectedRange(TextRange range);

    // --- editing, as the keyboard does it; only while the field is edited.
    // Each answers whether the text changed.
    //
    // Typed text at the caret, replacing the selection. A pad has no keys
    // but its own (padTakes): other text is refused before anybody is asked,
    // whether it came from the drawn keys or the desktop's keyboard. A line
    // break is no character of a single-line field: it is left out.
    bool insertText(const std::string& text);
    // Replaces a range (clamped to the text) after asking should-change.
    bool replaceRange(TextRange range, const std::string& text);
    // Pasted text at the caret; its line breaks go before the question. A
    // pad refuses a paste that holds what its keys cannot type.
    bool paste(const std::string& text);
    // Deletes the selection, or the character before the caret (both units
    // of a surrogate pair); nothing at the start of the text.
    bool deleteBackward();
    // The return key: only asks should-return; nothing is inserted. Answers
    // the delegate's answer (yes when it does not offer the question). On
    // yes, the actions for editing-did-end-on-exit run, and when there are
    // any the field gives up the focus.
    bool returnKey();
    // The clear button: should-clear, then the text becomes empty.
    bool clear();

    bool canBecomeFirstResponder() const override;
    bool canResignFirstResponder() const override;

    // A tap on the field focuses it.
    void touchesEnded(const Touch& touch) override;

    // Adds "text", "placeholder", "font", "minimumFontSize", "textColor", "alignment",
    // "keyboard" (a number or default, numbersAndPunctuation, numberPad ...),
    // "secure", "border" (none, line, bezel, roundedRect), "backgroundImage"
    // and "disabledBackgroundImage" (bundle image names).
    const LayoutProperties& layoutProperties() const override;
    const Connections& connections() const override;
    std::string toString() const override;

protected:
    bool shouldBecomeFirstResponder() override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool offers(TextFieldOperation operation) const;
    bool apply(TextRange range, const std::string& text);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::standard();
    double minimumFontSize_ = 0;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    KeyboardType keyboardType_ = KeyboardType::Default;
    bool secure_ = false;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    ImagePtr background_;
    ImagePtr disabledBackground_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    TextRange selection_;
};

// Whether the text is nothing but decimal digits (ASCII, Arabic-Indic or
// Extended Arabic-Indic); the empty text is not.
bool isDigitsOnly(const std::string& text);

// Whether a pad of the kind could have typed the text: any text for the
// letter keyboards; digits (of any of those scripts) on the number pad, with
// "-" on the phone pad and "." on the decimal pad.
bool padTakes(KeyboardType type, const std::string& text);

}  // namespace kv::ui
