#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <memory>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"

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
            char* s = nullptr;
            plist_get_string_val(node, &s);
            std::string text = s ? s : "";
            free(s);
            return Value(text);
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
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return Value(std::move(d));
            while (true) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    free(key);
                    break;
                }
                d[key ? key : ""] = fromNode(item);
                free(key);
            }
            free(it);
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
            double t = v.asDate().timeIntervalSince1970() - kEpochOffset;
            double sec = std::floor(t);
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

}  // namespace

Value parse(std::string_view data) {
    if (data.size() > UINT32_MAX) throw Exception("PropertyListParse", "too large");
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

std::optional<Value> readFile(const std::string& path) {
    auto data = files::read(path);
    if (!data) return std::nullopt;
    try {
        return parse(*data);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool writeFileAtomically(const std::string& path, const Value& value) {
    return files::writeAtomically(path, toXml(value));
}

}  // namespace kv::plist
