#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace kv::ui {

// A push button with a look per state: title, title colour, title shadow
// colour, image and background image. A state without its own look shows the
// normal state's. Buttons never take the input focus.
class Button : public Control {
public:
    enum class Type { Custom, RoundedRect };

    Button();
    explicit Button(const Rect& frame);
    PaintKind paintKind() const override { return PaintKind::Button; }

    static std::shared_ptr<Button> buttonWithType(Type type);

    Type buttonType() const { return type_; }
    void setButtonType(Type type) { setShown(type_, type); }

    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    void setTitleColor(const Color& color, unsigned state = ControlStateNormal);
    void setTitleShadowColor(const Color& color, unsigned state = ControlStateNormal);
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);

    // The look for a state, falling back to the normal state's.
    std::string titleForState(unsigned state) const;
    Color titleColorForState(unsigned state) const;
    Color titleShadowColorForState(unsigned state) const;
    ImagePtr imageForState(unsigned state) const;
    ImagePtr backgroundImageForState(unsigned state) const;

    // The look for the present state: what the renderer paints.
    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    Color currentTitleShadowColor() const { return titleShadowColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    Font font() const { return font_; }
    void setFont(const Font& font) { setShown(font_, font); }
    TextAlignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(TextAlignment alignment) { setShown(titleAlignment_, alignment); }

    // Adds "type" (custom, roundedRect), "font", "titleAlignment" and the
    // per-state looks "title", "titleColor", "shadowColor", "image",
    // "backgroundImage", each for the normal state or with a state suffix
    // ".highlighted", ".selected", ".disabled".
    const LayoutProperties& layoutProperties() const override;
    std::string toString() const override;

private:
    template <class T>
    struct PerState {
        std::map<unsigned, T> values;
        std::optional<T> find(unsigned state) const;
    };

    Type type_ = Type::Custom;
    PerState<std::string> titles_;
    PerState<Color> titleColors_;
    PerState<Color> shadowColors_;
    PerState<ImagePtr> images_;
    PerState<ImagePtr> backgrounds_;
    Font font_ = Font::boldSystemFont(15);
    TextAlignment titleAlignment_ = TextAlignment::Center;
};

}  // namespace kv::ui
