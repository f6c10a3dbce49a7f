#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One answer: either the raw answer text (from the exchange client) or the
// decoded top-level data object (from the session); the other is none.
class EXRespond : public kv::Object {
public:
    // None when the answer bytes were not valid UTF-8.
    static std::shared_ptr<EXRespond> initWithData(std::optional<std::string> text);
    static std::shared_ptr<EXRespond> initWithDataObject(kv::ObjectPtr dataObject);

    // The answer text, "" when there is none.
    std::string toString() const override { return _text.value_or(""); }
    bool hasText() const { return _text.has_value(); }
    // The answer text taken out ("" when there is none): the one who reads
    // it lets it go as soon as it is decoded, and the respond holds none after.
    std::string takeText() {
        std::string text = _text ? std::move(*_text) : std::string();
        _text.reset();
        return text;
    }

    const kv::ObjectPtr& getDataObject() const { return _dataObject; }
    template <class T>
    std::shared_ptr<T> getDataObjectAs() const {
        return std::dynamic_pointer_cast<T>(_dataObject);
    }

private:
    std::optional<std::string> _text;
    kv::ObjectPtr _dataObject;
};

using EXRespondPtr = std::shared_ptr<EXRespond>;
