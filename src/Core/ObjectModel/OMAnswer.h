#pragma once

#include <memory>
#include <string>

#include "j2c/DOList.h"
#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"

// Reading an answer inside an answer handler. What an answer lacks raises, so
// the guarded handling turns it into a failure event.
namespace OMAnswer {

// "AnswerLacksElement" with the element's name as reason.
[[noreturn]] void lacks(const std::string& element);

// The answer's data object as the class the verb expects.
template <class T>
const T& dataObject(const EXExchangeTaskAvecSuccess& answer) {
    auto object = answer.Respond() ? answer.Respond()->template getDataObjectAs<T>() : nullptr;
    if (!object) lacks("dataObject");
    return *object;
}

// The first element of a list; raises when the list is none or empty.
template <class E>
std::shared_ptr<E> first(const DOList<E>& list, const std::string& element) {
    auto e = list.empty() ? nullptr : list[0];
    if (!e) lacks(element);
    return e;
}

}  // namespace OMAnswer
