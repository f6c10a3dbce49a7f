#pragma once

// The two language defaults, normalised before anything else runs at process
// start: "ApplicationLanguage" becomes "en" or "fa" (anything but "en" is
// Persian) and "AppleLanguages" lists it first.
void setApplicationDefaultLanguageToPersian();
