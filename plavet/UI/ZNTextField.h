#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "plavet/UI/ZNValidatable.h"

class ZNTextFieldDefaultEventHandler;

// The one text field of the system. It answers its own editing events
// through its default handler, which applies the field's limits (length,
// pattern) and then passes each event on to the field's EventHandler (a
// page, a gadget). Nobody else becomes its delegate: the delegate setter
// ignores what it is given.
//
// EventHandler is held weakly, as every back-reference: a field does not
// keep its page alive.
class ZNTextField : public kv::ui::TextField, public ZNValidatable {
public:
    static constexpr uint32_t kDefaultMaxTextLength = 1024;

    ZNTextField();
    explicit ZNTextField(const kv::ui::Rect& frame);
    ~ZNTextField() override;

    // Ignored: the default handler stays the delegate.
    void setDelegate(const std::shared_ptr<kv::ui::TextFieldDelegate>& delegate) override;

    std::shared_ptr<kv::ui::TextFieldDelegate> EventHandler() const { return eventHandler_.lock(); }
    void setEventHandler(const std::shared_ptr<kv::ui::TextFieldDelegate>& handler) { eventHandler_ = handler; }
    // Kept only; nothing in the field reads it.
    uint32_t MinTextLength() const { return minTextLength_; }
    void setMinTextLength(uint32_t length) { minTextLength_ = length; }
    // The longest text an edit may produce, in UTF-16 units.
    uint32_t MaxTextLength() const { return maxTextLength_; }
    void setMaxTextLength(uint32_t length) { maxTextLength_ = length; }
    // Every inserted piece of text must hold a match (letter case ignored).
    const std::optional<std::string>& Pattern() const { return pattern_; }
    void setPattern(std::optional<std::string> pattern) { pattern_ = std::move(pattern); }
    bool ResignOnReturnKey() const { return resignOnReturnKey_; }

    // Whether an edit keeps the text within MaxTextLength (UTF-16 units); an
    // inserted text holding a line break always passes.
    bool editFitsMaxTextLength(kv::ui::TextRange range, const std::string& replacement) const;
    void setResignOnReturnKey(bool resign) { resignOnReturnKey_ = resign; }

    // --- ZNValidatable: validatable while enabled and not hidden.
    bool focus() override;
    bool isValidatable() const override;
    // The text with digits of any script the keyboard offers (Persian,
    // Arabic-Indic) in ASCII, so the logic never depends on the keyboard; the
    // shown text stays as typed.
    std::optional<std::string> Value() const override;

    // Fields that answer a page's edit question themselves (the auto-complete
    // field) say so here; a page then asks onShouldChangeCharacters.
    virtual bool answersEditsItself() const { return false; }
    virtual bool onShouldChangeCharacters(kv::ui::TextRange range, const std::string& replacement) { return true; }
    // Room a field needs below itself while a form page shows it above the
    // keyboard (the auto-complete field's suggestion list), and the field's
    // cue that the keyboard is up.
    virtual double keyboardReserveHeight() const { return 0; }
    virtual void keyboardDidShowForField() {}

private:
    void ctor();

    std::shared_ptr<ZNTextFieldDefaultEventHandler> defaultHandler_;
    std::weak_ptr<kv::ui::TextFieldDelegate> eventHandler_;
    uint32_t minTextLength_ = 0;
    uint32_t maxTextLength_ = kDefaultMaxTextLength;
    std::optional<std::string> pattern_;
    bool resignOnReturnKey_ = true;
};
