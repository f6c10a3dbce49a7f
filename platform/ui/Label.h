#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace kv::ui {

// A text on the screen. Labels do not take touches unless asked to.
class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    PaintKind paintKind() const override { return PaintKind::Label; }

    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text) { setShown(text_, text); }
    Font font() const { return font_; }
    void setFont(const Font& font) { setShown(font_, font); }
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setShown(textColor_, color); }
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& color) { setShown(shadowColor_, color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { setShown(alignment_, alignment); }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines) { setShown(lines_, lines); }
    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) { setShown(enabled_, enabled); }
    // Above 0, a text too long for the label is set smaller, down to this
    // size, and then, where the label takes more than one line, wrapped,
    // before it is cut. 0 (the default): set at the font's size.
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { setShown(minimumFontSize_, size); }

    // Adds "text", "font", "textColor", "shadowColor", "alignment", "lines",
    // "enabled", "minimumFontSize".
    const LayoutProperties& layoutProperties() const override;
    std::string toString() const override;

private:
    std::string text_;
    Font font_ = Font::standard();
    Color textColor_ = Color::black();
    Color shadowColor_ = Color::clear();
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    bool enabled_ = true;
    double minimumFontSize_ = 0;
};

}  // namespace kv::ui
