/*
 * Each factory fills one side only: initWithData sets the text, initWithDataObject the data
 * object, and the other stays empty.
 */
#include "src/Core/Exchange/EXRespond.h"

std::shared_ptr<EXRespond> EXRespond::initWithData(std::optional<std::string> text) {
    auto respond = std::make_shared<EXRespond>();
    respond->_text = std::move(text);
    return respond;
}

std::shared_ptr<EXRespond> EXRespond::initWithDataObject(kv::ObjectPtr dataObject) {
    auto respond = std::make_shared<EXRespond>();
    respond->_dataObject = std::move(dataObject);
    return respond;
}
