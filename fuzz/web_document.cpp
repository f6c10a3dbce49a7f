// The help-page reader must take any text without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/WebDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    auto doc = kv::ui::WebDocument::parse(html, "/bundle/help");
    size_t total = 0;
    for (auto& block : doc.blocks()) total += block.text().size();
    (void)total;
    return 0;
}
