#include "platform/ui/Layout.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "platform/ui/ActionSource.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Connectable.h"
#include "platform/ui/View.h"

namespace kv::ui {

namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isName(const std::string& s, bool allowDots = false) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isNameChar(c) && !(allowDots && c == '.')) return false;
    return true;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::optional<unsigned> eventNamed(const std::string& name) {
    if (name == "touchDown") return ControlEventTouchDown;
    if (name == "touchUpInside") return ControlEventTouchUpInside;
    if (name == "touchUpOutside") return ControlEventTouchUpOutside;
    if (name == "valueChanged") return ControlEventValueChanged;
    if (name == "editingDidBegin") return ControlEventEditingDidBegin;
    if (name == "editingChanged") return ControlEventEditingChanged;
    if (name == "editingDidEnd") return ControlEventEditingDidEnd;
    if (name == "editingDidEndOnExit") return ControlEventEditingDidEndOnExit;
    return std::nullopt;
}

// Reads one value from `s` at `pos`. Inside a list a bare word ends at ',' or ']'.
class ValueReader {
public:
    explicit ValueReader(const std::string& s) : s_(s) {}

    std::optional<Value> read(bool inList, std::string& error) {
        skipSpaces();
        if (pos_ >= s_.size()) {
            error = "a value is missing";
            return std::nullopt;
        }
        if (s_[pos_] == '"') return readQuoted(error);
        if (s_[pos_] == '[') return readList(error);
        size_t start = pos_;
        if (inList) {
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != ']') ++pos_;
        } else {
            pos_ = s_.size();
        }
        std::string word = trim(s_.substr(start, pos_ - start));
        if (word.empty()) {
            error = "a value is missing";
            return std::nullopt;
        }
        return bare(word);
    }

    bool atEnd() {
        skipSpaces();
        return pos_ >= s_.size();
    }

private:
    void skipSpaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    static Value bare(const std::string& word) {
        if (word == "true") return Value(true);
        if (word == "false") return Value(false);
        const char* begin = word.c_str();
        char* end = nullptr;
        bool integral = word.find_first_of(".eE") == std::string::npos;
        if (integral) {
            errno = 0;
            long long i = std::strtoll(begin, &end, 10);
            if (end != begin && *end == '\0' && errno == 0) return Value(static_cast<int64_t>(i));
        } else if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.') {
            double d = std::strtod(begin, &end);
            if (end != begin && *end == '\0') return Value(d);
        }
        return Value(word);
    }

    std::optional<Value> readQuoted(std::string& error) {
        std::string out;
        ++pos_;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return Value(out);
            if (c == '\\') {
                if (pos_ >= s_.size()) break;
                char e = s_[pos_++];
                switch (e) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    default: error = std::string("unknown escape \\") + e; return std::nullopt;
                }
                continue;
            }
            out += c;
        }
        error = "a quoted text is not closed";
        return std::nullopt;
    }

    std::optional<Value> readList(std::string& error) {
        ++pos_;
        Array items;
        skipSpaces();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return Value(items);
        }
        while (true) {
            auto item = read(true, error);
            if (!item) return std::nullopt;
            items.push_back(*item);
            skipSpaces();
            if (pos_ >= s_.size()) break;
            char c = s_[pos_++];
            if (c == ']') return Value(items);
            if (c != ',') break;
        }
        error = "a list is not closed";
        return std::nullopt;
    }

    const std::string& s_;
    size_t pos_ = 0;
};

}  // namespace

std::string Layout::where(int line) const { return fileName_ + ":" + std::to_string(line) + ": "; }

size_t Layout::topLevelCount() const {
    size_t n = 0;
    for (auto& node : nodes_)
        if (node.parent < 0) ++n;
    return n;
}

std::shared_ptr<const Layout> Layout::parse(const std::string& text, const std::string& fileName, std::string* error) {
    auto layout = std::shared_ptr<Layout>(new Layout());
    layout->fileName_ = fileName;
    auto fail = [&](int line, const std::string& message) -> std::shared_ptr<const Layout> {
        if (error) *error = layout->where(line) + message;
        return nullptr;
    };

    std::vector<std::pair<size_t, int>> open;  // (indent, node index) of the objects above
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.find('\t') != std::string::npos) return fail(lineNo, "tabs are not allowed; indent with spaces");
        size_t indent = raw.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        std::string line = trim(raw);
        if (line[0] == '#') continue;
        while (!open.empty() && open.back().first >= indent) open.pop_back();

        std::string first = line.substr(0, line.find(' '));
        if (indent == 0 && (first == "outlet" || first == "action")) {
            open.clear();
            size_t eq = line.find('=');
            if (eq == std::string::npos) return fail(lineNo, "'=' expected in " + first);
            std::string left = trim(line.substr(first.size(), eq - first.size()));
            std::string right = trim(line.substr(eq + 1));
            if (first == "outlet") {
                size_t dot = left.find('.');
                if (dot == std::string::npos) return fail(lineNo, "outlet: <source>.<name> = <target> expected");
                Outlet o{left.substr(0, dot), left.substr(dot + 1), right, lineNo};
                if (!isName(o.source) || !isName(o.name) || !isName(o.target))
                    return fail(lineNo, "outlet: <source>.<name> = <target> expected");
                layout->outlets_.push_back(o);
            } else {
                size_t space = left.find(' ');
                size_t dot = right.find('.');
                if (space == std::string::npos || dot == std::string::npos)
                    return fail(lineNo, "action: <control> <event> = <target>.<method> expected");
                std::string control = left.substr(0, space);
                std::string eventName = trim(left.substr(space + 1));
                auto events = eventNamed(eventName);
                if (!events) return fail(lineNo, "unknown control event '" + eventName + "'");
                Action a{control, *events, right.substr(0, dot), right.substr(dot + 1), lineNo};
                if (!isName(a.control) || !isName(a.target) || a.method.empty())
                    return fail(lineNo, "action: <control> <event> = <target>.<method> expected");
                layout->actions_.push_back(a);
            }
            continue;
        }

        if (!first.empty() && first.back() == ':') {
            // A property of the object above.
            std::string key = first.substr(0, first.size() - 1);
            if (!isName(key, true)) return fail(lineNo, "bad property name '" + key + "'");
            if (open.empty()) return fail(lineNo, "property '" + key + "' outside an object");
            std::string rest = line.substr(first.size());
            ValueReader reader(rest);
            std::string why;
            auto value = reader.read(false, why);
            if (!value) return fail(lineNo, why);
            if (!reader.atEnd()) return fail(lineNo, "unexpected text after the value of '" + key + "'");
            layout->nodes_[static_cast<size_t>(open.back().second)].properties.push_back({key, *value, lineNo});
            continue;
        }

        // An object line: class name and optional id.
        std::istringstream words(line);
        Node node;
        std::string extra;
        words >> node.className >> node.id >> extra;
        if (!extra.empty()) return fail(lineNo, "unexpected text after the object's id");
        if (!isName(node.className)) return fail(lineNo, "bad class name '" + node.className + "'");
        if (!node.id.empty() && !isName(node.id)) return fail(lineNo, "bad id '" + node.id + "'");
        if (node.id == "owner") return fail(lineNo, "the id 'owner' names the file's owner");
        if (!node.id.empty()) {
            for (auto& other : layout->nodes_)
                if (other.id == node.id) return fail(lineNo, "duplicate id '" + node.id + "'");
        }
        if (open.empty() && indent != 0) return fail(lineNo, "a top-level object starts at column 0");
        node.line = lineNo;
        node.parent = open.empty() ? -1 : open.back().second;
        layout->nodes_.push_back(node);
        open.emplace_back(indent, static_cast<int>(layout->nodes_.size() - 1));
    }
    if (layout->nodes_.empty()) return fail(lineNo, "no objects");
    return layout;
}

LayoutResult Layout::instantiate(const ObjectPtr& owner, std::optional<size_t> only) const {
    LayoutResult result;
    auto fail = [&](int line, const std::string& message) {
        LayoutResult failed;
        failed.error = where(line) + message;
        return failed;
    };
    auto& registry = ClassRegistry::Current();
    std::vector<ObjectPtr> made(nodes_.size());
    // The ids of the objects left out, whose connections are left out too.
    std::set<std::string> leftOut;
    size_t topLevel = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        const bool wanted =
            node.parent >= 0 ? made[static_cast<size_t>(node.parent)] != nullptr : !only || *only == topLevel;
        if (node.parent < 0) ++topLevel;
        if (!wanted) {
            if (node.parent < 0) result.objects.push_back(nullptr);
            if (!node.id.empty()) leftOut.insert(node.id);
            continue;
        }
        ObjectPtr object = registry.make(node.className);
        if (!object) return fail(node.line, "unknown class '" + node.className + "'");
        auto* connectable = dynamic_cast<Connectable*>(object.get());
        for (auto& p : node.properties) {
            if (!connectable || !connectable->setLayoutValue(p.key, p.value))
                return fail(p.line, "unknown property or bad value '" + p.key + "' for " + node.className);
        }
        if (node.parent >= 0) {
            auto parent = std::dynamic_pointer_cast<View>(made[static_cast<size_t>(node.parent)]);
            auto child = std::dynamic_pointer_cast<View>(object);
            if (!parent || !child) return fail(node.line, "only views hold subviews");
            parent->addSubview(child);
        } else {
            result.objects.push_back(object);
        }
        if (!node.id.empty()) result.named[node.id] = object;
        made[i] = object;
    }

    auto lookup = [&](const std::string& id, int line, ObjectPtr& out) -> std::string {
        if (id == "owner") {
            if (!owner) return where(line) + "this layout needs an owner";
            out = owner;
            return "";
        }
        auto it = result.named.find(id);
        if (it == result.named.end()) return where(line) + "unknown id '" + id + "'";
        out = it->second;
        return "";
    };

    // A connection to an object left out is left out; an unknown id is still an error.
    const auto known = [&](const std::string& id) {
        return id == "owner" || result.named.count(id) != 0 || leftOut.count(id) != 0;
    };
    const auto isLeftOut = [&](const std::string& id) { return leftOut.count(id) != 0 && !result.named.count(id); };
    const auto leavesOut = [&](const std::string& a, const std::string& b, int line, std::string& error) {
        for (const auto* id : {&a, &b}) {
            if (!known(*id)) {
                error = where(line) + "unknown id '" + *id + "'";
                return false;
            }
        }
        return isLeftOut(a) || isLeftOut(b);
    };
    for (auto& o : outlets_) {
        std::string unknown;
        if (leavesOut(o.source, o.target, o.line, unknown)) continue;
        if (!unknown.empty()) return LayoutResult{{}, {}, unknown};
        ObjectPtr source, target;
        if (auto e = lookup(o.source, o.line, source); !e.empty()) return LayoutResult{{}, {}, e};
        if (auto e = lookup(o.target, o.line, target); !e.empty()) return LayoutResult{{}, {}, e};
        auto* connectable = dynamic_cast<Connectable*>(source.get());
        if (!connectable || !connectable->setOutlet(o.name, target))
            return fail(o.line, "unknown outlet '" + o.name + "' of " + source->className() +
                                    " (or an object of the wrong kind)");
        connectable->rememberOutlet(o.name, target);
    }
    for (auto& a : actions_) {
        std::string unknown;
        if (leavesOut(a.control, a.target, a.line, unknown)) continue;
        if (!unknown.empty()) return LayoutResult{{}, {}, unknown};
        ObjectPtr controlObject, target;
        if (auto e = lookup(a.control, a.line, controlObject); !e.empty()) return LayoutResult{{}, {}, e};
        if (auto e = lookup(a.target, a.line, target); !e.empty()) return LayoutResult{{}, {}, e};
        auto source = std::dynamic_pointer_cast<ActionSource>(controlObject);
        if (!source) return fail(a.line, "'" + a.control + "' cannot send actions");
        auto* connectable = dynamic_cast<Connectable*>(target.get());
        Connectable::Action action = connectable ? connectable->actionForName(a.method) : Connectable::Action{};
        if (!action) return fail(a.line, "unknown action '" + a.method + "' of " + target->className());
        source->addTarget(std::move(action), a.events);
    }
    for (auto& object : made) {
        if (auto* connectable = dynamic_cast<Connectable*>(object.get())) connectable->awakeFromNib();
    }
    return result;
}

}  // namespace kv::ui
