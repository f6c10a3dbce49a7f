#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace kv::ui {

class TextField;

// A stretch of a text counted in UTF-16 code units, as the platform counts.
struct TextRange {
    size_t location = 0;
    size_t length = 0;

    size_t end() const { return location + length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The seven optional editing operations of a text field's delegate.
enum TextFieldOperation : unsigned {
    TextFieldShouldBeginEditing = 1u << 0,
    TextFieldDidBeginEditing = 1u << 1,
    TextFieldShouldChangeCharacters = 1u << 2,
    TextFieldShouldEndEditing = 1u << 3,
    TextFieldDidEndEditing = 1u << 4,
    TextFieldShouldClear = 1u << 5,
    TextFieldShouldReturn = 1u << 6,
    TextFieldAllOperations = (1u << 7) - 1,
};

// Answers a text field's editing questions. Every operation is optional: a
// field calls only those its delegate offers (offersTextFieldOperation), and
// does what the platform does for the others (yes to every question, nothing
// for the did-events). A class offers what it overrides when it says so with
// KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(Class) in its body, or it may
// answer offeredTextFieldOperations() itself.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) {}
    // `range` is in UTF-16 units of the present text; `replacement` is UTF-8.
    virtual bool textFieldShouldChangeCharactersInRange(TextField& field, TextRange range,
                                                        const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldEndEditing(TextField& field) { return true; }
    virtual void textFieldDidEndEditing(TextField& field) {}
    virtual bool textFieldShouldClear(TextField& field) { return true; }
    virtual bool textFieldShouldReturn(TextField& field) { return true; }

    // The operations this object offers (a TextFieldOperation bit set); none by default.
    virtual unsigned offeredTextFieldOperations() const { return 0; }
    bool offersTextFieldOperation(TextFieldOperation operation) const {
        return (offeredTextFieldOperations() & operation) != 0;
    }

    // The operations class T overrides, worked out at compile time.
    template <class T>
    static constexpr unsigned operationsOverriddenBy() {
        unsigned ops = 0;
        if (!std::is_same_v<decltype(&T::textFieldShouldBeginEditing),
                            decltype(&TextFieldDelegate::textFieldShouldBeginEditing)>)
            ops |= TextFieldShouldBeginEditing;
        if (!std::is_same_v<decltype(&T::textFieldDidBeginEditing),
                            decltype(&TextFieldDelegate::textFieldDidBeginEditing)>)
            ops |= TextFieldDidBeginEditing;
        if (!std::is_same_v<decltype(&T::textFieldShouldChangeCharactersInRange),
                            decltype(&TextFieldDelegate::textFieldShouldChangeCharactersInRange)>)
            ops |= TextFieldShouldChangeCharacters;
        if (!std::is_same_v<decltype(&T::textFieldShouldEndEditing),
                            decltype(&TextFieldDelegate::textFieldShouldEndEditing)>)
            ops |= TextFieldShouldEndEditing;
        if (!std::is_same_v<decltype(&T::textFieldDidEndEditing), decltype(&TextFieldDelegate::textFieldDidEndEditing)>)
            ops |= TextFieldDidEndEditing;
        if (!std::is_same_v<decltype(&T::textFieldShouldClear), decltype(&TextFieldDelegate::textFieldShouldClear)>)
            ops |= TextFieldShouldClear;
        if (!std::is_same_v<decltype(&T::textFieldShouldReturn), decltype(&TextFieldDelegate::textFieldShouldReturn)>)
            ops |= TextFieldShouldReturn;
        return ops;
    }
};

}  // namespace kv::ui

// Inside a delegate class's body: it offers exactly the operations it overrides.
#define KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(T)                    \
    unsigned offeredTextFieldOperations() const override {               \
        return ::kv::ui::TextFieldDelegate::operationsOverriddenBy<T>(); \
    }
