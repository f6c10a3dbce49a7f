/*
 * Raises the failure that OMAnswer's readers use for a missing answer element.
 */
#include "src/Core/ObjectModel/OMAnswer.h"

namespace OMAnswer {

void lacks(const std::string& element) { throw kv::Exception("AnswerLacksElement", element); }

}  // namespace OMAnswer
