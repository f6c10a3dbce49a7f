#include "src/Core/Exchange/EXRequest.h"

std::shared_ptr<EXRequest> EXRequest::initWithDataAndOpCode(std::string data, int32_t opCode) {
    auto request = std::make_shared<EXRequest>();
    request->_data = std::move(data);
    request->_opCode = opCode;
    return request;
}

std::shared_ptr<EXRequest> EXRequest::initWithDataAndVerb(std::string data, std::string verb) {
    auto request = std::make_shared<EXRequest>();
    request->_data = std::move(data);
    request->_verb = std::move(verb);
    request->_opCode = 1;
    return request;
}

std::string EXRequest::toString() const {
    // The body is cipher text and the command verb may carry secrets: show neither.
    return "EXRequest(OpCode " + std::to_string(_opCode) + (hasOwnVerb() ? ", Verb " + _verb : "") + ")";
}
