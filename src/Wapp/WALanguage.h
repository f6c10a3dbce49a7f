#pragma once

#include <string>

// The two language defaults, normalised before anything else runs at process
// start: "ApplicationLanguage" becomes "en" or "fa" (anything but "en" is
// Persian) and "AppleLanguages" lists it first. When the preferences file
// could not be read and starts empty, the language is the one still known:
// the registry's copy of it, else the first of the system's languages that
// the app speaks, else Persian.
void setApplicationDefaultLanguageToPersian();

// The registry's copy of the interface language ("en" or "fa"; "" when it
// holds none), kept beside the preferences so that a preferences file that
// cannot be read does not take the customer's language with it.
std::string registeredInterfaceLanguage();
void registerInterfaceLanguage(bool english);
