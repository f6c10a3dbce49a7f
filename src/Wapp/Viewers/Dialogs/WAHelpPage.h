#pragma once

#include <string>

#include "platform/ui/WebView.h"

// Help pages are "<name>.html" files beside "help.html"; that file's folder
// is the base their relative links and images are found in.
struct WAHelpPage {
    // A page that does not exist shows empty; nothing is reported.
    static void load(kv::ui::WebView& webView, const std::string& pageName);
};
