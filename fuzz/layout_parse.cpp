// The layout-file parser and loader on arbitrary text: answers an error or
// objects, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/ui/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (kv::setLogEcho(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto layout = kv::ui::Layout::parse(text, "fuzz.layout", &error);
    if (layout) layout->instantiate();
    return 0;
}
