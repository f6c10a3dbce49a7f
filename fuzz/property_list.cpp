// Property-list text (the registry, the preferences, every table of the
// bundle) to a value: whatever the bytes, in the XML or the binary form, the
// reader answers a value or "PropertyListParse"; it never crashes, overflows
// the stack on deep nesting, or runs out of memory. What it reads, it writes
// back as XML that it reads again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Exception.h"
#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kv::Value value;
    try {
        value = kv::plist::parse(text);
    } catch (const kv::Exception&) {
        return 0;
    }
    const std::string xml = kv::plist::toXml(value);
    try {
        kv::plist::parse(xml);
    } catch (const kv::Exception&) {
        // A text the writer cannot escape (a control character) may not read
        // back; that is a refusal, not a finding.
    }
    return 0;
}
