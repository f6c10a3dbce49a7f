#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"

namespace kv::plist {

namespace {

// Property-list dates count from 2001-01-01.
constexpr double kEpochOffset = 978307200.0;

struct Node {
    plist_t p;
    ~Node() {
        if (p) plist_free(p);
    }
};

Value fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            // Read with its length: libplist's own copy asserts (and aborts
            // the program) on a text that holds a NUL, as the binary form can.
            uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            if (!s) return Value(std::string());
            if (std::memchr(s, '\0', length)) throw Exception("PropertyListParse", "a text holds a NUL character");
            return Value(std::string(s, length));
        }
        case PLIST_DATA: {
            char* d = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &d, &len);
            Bytes bytes(d, d + len);
            free(d);
            return Value(bytes);
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return Value(Date(kEpochOffset + sec + usec / 1e6));
        }
        case PLIST_ARRAY: {
            Array a;
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) a.push_back(fromNode(plist_array_get_item(node, i)));
            return Value(std::move(a));
        }
        case PLIST_DICT: {
            Dictionary d;
            // An item below may be refused by a throw: the iterator and the
            // key libplist handed out are freed on the way out as well.
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            const std::unique_ptr<void, decltype(&free)> iterator(it, &free);
            if (!it) return Value(std::move(d));
            while (true) {
                char* copied = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &copied, &item);
                const std::unique_ptr<char, decltype(&free)> key(copied, &free);
                if (!item) break;
                d[key ? key.get() : ""] = fromNode(item);
            }
            return Value(std::move(d));
        }
        default: return Value();
    }
}

plist_t toNode(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Bool: return plist_new_bool(v.asBool() ? 1 : 0);
        case Value::Kind::Integer:
        case Value::Kind::Char: return plist_new_uint(static_cast<uint64_t>(v.asInteger()));
        case Value::Kind::Real: return plist_new_real(v.asReal());
        case Value::Kind::Decimal: return plist_new_string(v.asDecimal().toString().c_str());
        case Value::Kind::Text: return plist_new_string(v.asText().c_str());
        case Value::Kind::Date: {
            // The form holds a date as 32-bit seconds from 2001 (1933 to
            // 2069). A date beyond that, as a damaged file reads into, is
            // written as the nearest end of the range: the rest of the file
            // stays writable, and every date within it stays exact.
            constexpr double kFirst = std::numeric_limits<int32_t>::min();
            constexpr double kLast = std::numeric_limits<int32_t>::max();
            double t = v.asDate().timeIntervalSince1970() - kEpochOffset;
            if (!(t >= kFirst)) t = kFirst;  // NaN as well
            if (t >= kLast) t = kLast;
            const double sec = std::floor(t);
            return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>((t - sec) * 1e6));
        }
        case Value::Kind::Bytes: {
            const auto& b = v.bytes();
            return plist_new_data(reinterpret_cast<const char*>(b.data()), b.size());
        }
        case Value::Kind::Array: {
            plist_t a = plist_new_array();
            for (auto& e : v.array()) {
                if (plist_t n = toNode(e)) plist_array_append_item(a, n);
            }
            return a;
        }
        case Value::Kind::Dictionary: {
            plist_t d = plist_new_dict();
            for (auto& [k, e] : v.dictionary()) {
                if (plist_t n = toNode(e)) plist_dict_set_item(d, k.c_str(), n);
            }
            return d;
        }
        default: return nullptr;
    }
}

// libplist, and the conversion below, descend one call per level: a file
// nested deeper than any of ours is refused before it reaches them, so a
// hostile file cannot overflow the stack.
constexpr int kMaxDepth = 128;
// The binary form may hold one object in many places, and the reader makes
// a copy for each: sixty levels of an array holding the next one twice would
// be 2^60 values. Far more than any of ours.
constexpr uint64_t kMaxValues = uint64_t{1} << 20;

// The XML form's deepest nesting of dictionaries and arrays (comments skipped).
bool xmlWithinDepth(std::string_view data) {
    int depth = 0;
    for (size_t at = data.find('<'); at != std::string_view::npos; at = data.find('<', at + 1)) {
        std::string_view rest = data.substr(at + 1);
        if (rest.substr(0, 3) == "!--") {
            size_t end = data.find("-->", at + 4);
            if (end == std::string_view::npos) return true;  // the parser refuses it
            at = end + 2;
            continue;
        }
        const bool closing = !rest.empty() && rest[0] == '/';
        if (closing) rest.remove_prefix(1);
        size_t nameLength = rest.substr(0, 4) == "dict" ? 4 : rest.substr(0, 5) == "array" ? 5 : 0;
        if (nameLength == 0 || rest.size() <= nameLength) continue;
        const char after = rest[nameLength];
        if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\n' && after != '\r') continue;
        if (closing) {
            --depth;
            continue;
        }
        size_t end = rest.find('>');
        if (end != std::string_view::npos && end > 0 && rest[end - 1] == '/') continue;  // <dict/>
        if (++depth > kMaxDepth) return false;
    }
    return true;
}

uint64_t readBigEndian(const unsigned char* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The binary form's deepest nesting and the count of values it reads into,
// walked without recursion over the object table; a shared object is
// measured once. Anything this walk cannot follow (bounds, cycles) is
// refused as well.
bool binaryWithinDepth(std::string_view text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    if (size < 8 + 32) return false;
    const unsigned char* trailer = data + size - 32;
    const size_t offsetSize = trailer[6], refSize = trailer[7];
    const uint64_t count = readBigEndian(trailer + 8, 8), root = readBigEndian(trailer + 16, 8),
                   tableAt = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
    if (count == 0 || root >= count || tableAt >= size || count > (size - tableAt) / offsetSize) return false;
    auto offsetOf = [&](uint64_t object) { return readBigEndian(data + tableAt + object * offsetSize, offsetSize); };

    // The references a container holds: [first, first + n * refSize); n = 0 for a leaf.
    struct Refs {
        uint64_t first = 0, n = 0;
        bool ok = true;
        bool dictionary = false;  // the first half are the keys
    };
    // The count an object's marker at `at` gives (its low half, or the
    // integer after it when that is 0xF), and `at` moved past them; false
    // when they run outside the data.
    auto countAt = [&](uint64_t& at, uint64_t& n) {
        n = data[at] & 0x0F;
        ++at;
        if (n != 0x0F) return true;
        if (at >= size || (data[at] >> 4) != 0x1) return false;
        const size_t width = size_t{1} << (data[at] & 0x0F);
        if (width > 8 || at + 1 + width > size) return false;
        n = readBigEndian(data + at + 1, width);
        at += 1 + width;
        return true;
    };
    auto refsOf = [&](uint64_t object) {
        Refs r;
        uint64_t at = offsetOf(object);
        if (at >= size) return Refs{0, 0, false};
        const int type = data[at] >> 4;
        if (type != 0xA && type != 0xC && type != 0xD) return r;
        uint64_t n = 0;
        if (!countAt(at, n)) return Refs{0, 0, false};
        if (type == 0xD) {
            if (n > size) return Refs{0, 0, false};
            n *= 2;  // keys, then values
        }
        if (n > (size - at) / refSize) return Refs{0, 0, false};
        r.first = at;
        r.n = n;
        r.dictionary = type == 0xD;
        return r;
    };

    // libplist hands a key out by its C string and asserts (aborting the
    // program) when the text it read holds a NUL; such a key is refused here.
    // Keys are ASCII (one byte a character) or UTF-16 (two).
    auto keyHoldsNul = [&](uint64_t object) {
        uint64_t at = offsetOf(object);
        if (at >= size) return true;
        const int type = data[at] >> 4;
        if (type != 0x5 && type != 0x6) return false;  // not a text: the reader refuses it
        uint64_t n = 0;
        if (!countAt(at, n)) return true;
        const uint64_t unit = type == 0x5 ? 1 : 2;
        if (n > (size - at) / unit) return true;
        for (uint64_t i = 0; i < n; ++i) {
            if (data[at + i * unit] == 0 && (unit == 1 || data[at + i * unit + 1] == 0)) return true;
        }
        return false;
    };

    enum : uint8_t { Unseen, Open, Done };
    std::vector<uint8_t> state(count, Unseen);
    std::vector<int> height(count, 0);
    std::vector<uint64_t> values(count, 0);  // the values an object reads into, itself included
    auto add = [](uint64_t& to, uint64_t more) { to = std::min(kMaxValues + 1, to + more); };
    struct Frame {
        uint64_t object;
        Refs refs;
        uint64_t next = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](uint64_t object) {
        Refs refs = refsOf(object);
        if (!refs.ok) return false;
        state[object] = Open;
        stack.push_back({object, refs});
        return stack.size() <= static_cast<size_t>(kMaxDepth);
    };
    if (!enter(root)) return false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.refs.n) {
            state[top.object] = Done;
            const int h = height[top.object] + 1;
            height[top.object] = h;
            add(values[top.object], 1);
            const uint64_t n = values[top.object];
            if (n > kMaxValues) return false;
            stack.pop_back();
            if (!stack.empty()) {
                height[stack.back().object] = std::max(height[stack.back().object], h);
                add(values[stack.back().object], n);
            }
            continue;
        }
        const uint64_t child = readBigEndian(data + top.refs.first + top.next * refSize, refSize);
        const bool key = top.refs.dictionary && top.next < top.refs.n / 2;
        ++top.next;
        if (child >= count || state[child] == Open) return false;
        if (key && keyHoldsNul(child)) return false;
        if (state[child] == Done) {
            if (height[child] + static_cast<int>(stack.size()) > kMaxDepth) return false;
            height[top.object] = std::max(height[top.object], height[child]);
            add(values[top.object], values[child]);
            continue;
        }
        if (!enter(child)) return false;
    }
    return true;
}

}  // namespace

Value parse(std::string_view data) {
    if (data.size() > UINT32_MAX) throw Exception("PropertyListParse", "too large");
    const bool binary = data.substr(0, 8) == "bplist00";
    // No XML document holds a NUL byte, and libplist reads a text that holds
    // one into a value it then asserts on: such a file is refused here.
    if (!binary && data.find('\0') != std::string_view::npos) {
        throw Exception("PropertyListParse", "not a property list: it holds a NUL byte");
    }
    if (binary ? !binaryWithinDepth(data) : !xmlWithinDepth(data)) {
        throw Exception("PropertyListParse", "not a property list");
    }
    Node root{nullptr};
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root.p);
    if (!root.p) throw Exception("PropertyListParse", "not a property list");
    return fromNode(root.p);
}

std::string toXml(const Value& value) {
    Node root{toNode(value)};
    if (!root.p) root.p = plist_new_dict();
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root.p, &xml, &len);
    std::string out = xml ? std::string(xml, len) : std::string();
    if (xml) plist_to_xml_free(xml);
    return out;
}

namespace {

std::optional<Value> readAndParse(const std::string& path) {
    auto data = files::read(path);
    if (!data) return std::nullopt;
    try {
        return parse(*data);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The bundle's property lists (the translator table, row files, the
// configuration) are read again and again as screens fill their rows, and
// never change while the program runs; each is parsed once and kept, as
// long as the file stays the same one (a test that writes into its own
// bundle replaces the file, which gives it a new inode, time or size).
struct Parsed {
    ino_t inode;
    timespec changed;
    off_t size;
    std::optional<Value> value;
};

bool sameFile(const Parsed& p, const struct stat& st) {
    return p.inode == st.st_ino && p.size == st.st_size && p.changed.tv_sec == st.st_mtim.tv_sec &&
           p.changed.tv_nsec == st.st_mtim.tv_nsec;
}

bool inBundle(const std::string& path) {
    std::string root = Paths::bundleDirectory();
    if (root.empty()) return false;
    if (root.back() != '/') root += '/';
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path.find("..") == std::string::npos;
}

}  // namespace

std::optional<Value> readFile(const std::string& path) {
    struct stat st {};
    if (!inBundle(path) || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return readAndParse(path);
    static std::mutex mutex;
    static std::map<std::string, Parsed> kept;
    {
        std::lock_guard lock(mutex);
        if (auto it = kept.find(path); it != kept.end() && sameFile(it->second, st)) return it->second.value;
    }
    auto value = readAndParse(path);
    std::lock_guard lock(mutex);
    kept[path] = Parsed{st.st_ino, st.st_mtim, st.st_size, value};
    return value;
}

bool writeFileAtomically(const std::string& path, const Value& value) {
    return files::writeAtomically(path, toXml(value));
}

}  // namespace kv::plist
