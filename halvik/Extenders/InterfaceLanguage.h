#pragma once

#include "halvik/Extenders/Extender.h"

namespace Extender {

// The interface language asked by name. Any other stored language, or none,
// is neither English nor Persian; where only "English?" is asked it reads as
// Persian does.
inline bool isEnglishInterface() { return preferedLanguage() == 0; }
inline bool isPersianInterface() { return preferedLanguage() == 1; }

}  // namespace Extender
