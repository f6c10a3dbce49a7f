/*
 * Reads a layout text into a list of object nodes, outlets and actions, then builds objects from
 * them. Indentation nests objects: each object line becomes a node whose parent is the nearest
 * shallower object above it, and "key:" lines add properties to that object. Outlet and action
 * lines sit at column 0 and are only recorded at parse time. instantiate makes every wanted object
 * through the class registry and sets its properties. It then nests views, resolves ids to wire
 * outlets and actions, and finally calls awakeFromNib on each made object.
 */
#include "platform/ui/Layout.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "platform/ui/ActionSource.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Connectable.h"
#include "platform/ui/View.h"

namespace kv::ui {

namespace {

using std::string_view;

// Letters and digits of the C locale, as names in a layout file take them.
bool isNameChar(char c) {
    // Only ASCII ranges count, so the result does not depend on the locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Dots are allowed only where asked, for property keys such as "layer.cornerRadius"; an empty text
// is never a name.
bool isName(string_view s, bool allowDots = false) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isNameChar(c) && !(allowDots && c == '.')) return false;
    return true;
}

// The text without the spaces around it.
string_view trim(string_view s) {
    // Only ' ' is trimmed, not tabs; a text of spaces alone gives an empty view.
    size_t b = s.find_first_not_of(' ');
    if (b == string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// White space between the words of an object line (what a stream's >> skips).
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next word of `s` from `pos`, which it moves past the word; empty at the end.
string_view nextWord(string_view s, size_t& pos) {
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    // For "Label  title" with pos 5, the leading spaces are skipped and the word is "title", with
    // pos left at 12.
    size_t start = pos;
    while (pos < s.size() && !isSpace(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

// Maps an action line's event name to its control event flag; any other name gives nullopt and the
// parse fails.
std::optional<unsigned> eventNamed(string_view name) {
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
    explicit ValueReader(string_view s) : s_(s) {}

    // Outside a list a bare word takes the rest of the line, so "a b" reads as the one text "a b";
    // inside a list it stops at ',' or ']'.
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
        string_view word = trim(s_.substr(start, pos_ - start));
        // Happens for "[1, ]" or a property with nothing after its key.
        if (word.empty()) {
            error = "a value is missing";
            return std::nullopt;
        }
        return bare(std::string(word));
    }

    bool atEnd() {
        skipSpaces();
        return pos_ >= s_.size();
    }

private:
    void skipSpaces() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    // "true" and "false" become booleans. A word with no '.', 'e' or 'E' becomes an integer if
    // strtoll takes all of it without overflow. Otherwise a word starting with a digit, '-' or '.'
    // becomes a double if strtod takes all of it. Anything else stays text: "12" is 12, "1e3" is
    // 1000.0, "12px", "hello" and "99999999999999999999" (ERANGE) are texts.
    static Value bare(std::string word) {
        if (word == "true") return Value(true);
        if (word == "false") return Value(false);
        const char* begin = word.c_str();
        char* end = nullptr;
        bool integral = word.find_first_of(".eE") == std::string::npos;
        if (integral) {
            // errno is cleared first so that an overflow reported by strtoll can be told apart
            // from an earlier error.
            errno = 0;
            long long i = std::strtoll(begin, &end, 10);
            if (end != begin && *end == '\0' && errno == 0) return Value(static_cast<int64_t>(i));
        } else if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.') {
            double d = std::strtod(begin, &end);
            if (end != begin && *end == '\0') return Value(d);
        }
        return Value(std::move(word));
    }

    std::optional<Value> readQuoted(std::string& error) {
        std::string out;
        ++pos_;
        while (pos_ < s_.size()) {
            // The plain run up to the next quote or escape, at once.
            size_t stop = s_.find_first_of("\"\\", pos_);
            if (stop == string_view::npos) stop = s_.size();
            out.append(s_.data() + pos_, stop - pos_);
            pos_ = stop;
            if (pos_ >= s_.size()) break;
            char c = s_[pos_++];
            if (c == '"') return Value(std::move(out));
            if (pos_ >= s_.size()) break;
            char e = s_[pos_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                default: error = std::string("unknown escape \\") + e; return std::nullopt;
            }
        }
        error = "a quoted text is not closed";
        return std::nullopt;
    }

    // "[]" is an empty list. Items are separated by ','. A quoted or list item followed by
    // anything but ',' or ']', as in ["a" "b"], reports the list as not closed, and so does a line
    // that ends inside the list.
    std::optional<Value> readList(std::string& error) {
        ++pos_;
        Array items;
        skipSpaces();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return Value(std::move(items));
        }
        while (true) {
            auto item = read(true, error);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
            skipSpaces();
            if (pos_ >= s_.size()) break;
            char c = s_[pos_++];
            if (c == ']') return Value(std::move(items));
            if (c != ',') break;
        }
        error = "a list is not closed";
        return std::nullopt;
    }

    string_view s_;
    size_t pos_ = 0;
};

}  // namespace

// Prefixes messages as "file:line: ".
std::string Layout::where(int line) const { return fileName_ + ":" + std::to_string(line) + ": "; }

size_t Layout::topLevelCount() const {
    size_t n = 0;
    for (auto& node : nodes_)
        if (node.parent < 0) ++n;
    return n;
}

// On failure it returns null and, when error is given, writes the message with its file and line
// there. Nothing is built here; class names and properties are only checked for form.
std::shared_ptr<const Layout> Layout::parse(const std::string& text, const std::string& fileName, std::string* error) {
    auto layout = std::shared_ptr<Layout>(new Layout());
    layout->fileName_ = fileName;
    auto fail = [&](int line, const std::string& message) -> std::shared_ptr<const Layout> {
        if (error) *error = layout->where(line) + message;
        return nullptr;
    };

    // A stack of the open objects, deepest last; a line pops every entry indented as deep as or
    // deeper than itself.
    std::vector<std::pair<size_t, int>> open;  // (indent, node index) of the objects above
    const string_view all(text);
    size_t next = 0;
    int lineNo = 0;
    while (next < all.size()) {
        // One line, read in place: the text is not copied line by line.
        const size_t newline = all.find('\n', next);
        string_view raw = all.substr(next, newline == string_view::npos ? string_view::npos : newline - next);
        next = newline == string_view::npos ? all.size() : newline + 1;
        ++lineNo;
        // Takes CRLF line ends.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A tab anywhere fails the parse, even inside a quoted value.
        if (raw.find('\t') != string_view::npos) return fail(lineNo, "tabs are not allowed; indent with spaces");
        size_t indent = raw.find_first_not_of(' ');
        if (indent == string_view::npos) continue;
        string_view line = trim(raw);
        // A line is a comment only when '#' is its first non-space character; line is not empty
        // here because blank lines were skipped.
        if (line[0] == '#') continue;
        while (!open.empty() && open.back().first >= indent) open.pop_back();

        // After the pops, open.back() is the parent of this line. For View at 0, Label at 2 and
        // Button at 2, the Button pops the Label (2 >= 2), so its parent is the View.
        string_view first = line.substr(0, line.find(' '));
        // Outlet and action lines clear the stack. An indented line right after one then has no
        // object above it and fails.
        if (indent == 0 && (first == "outlet" || first == "action")) {
            open.clear();
            size_t eq = line.find('=');
            if (eq == string_view::npos) return fail(lineNo, "'=' expected in " + std::string(first));
            string_view left = trim(line.substr(first.size(), eq - first.size()));
            string_view right = trim(line.substr(eq + 1));
            if (first == "outlet") {
                size_t dot = left.find('.');
                if (dot == string_view::npos) return fail(lineNo, "outlet: <source>.<name> = <target> expected");
                string_view source = left.substr(0, dot), name = left.substr(dot + 1);
                if (!isName(source) || !isName(name) || !isName(right))
                    return fail(lineNo, "outlet: <source>.<name> = <target> expected");
                layout->outlets_.push_back({std::string(source), std::string(name), std::string(right), lineNo});
            } else {
                // The method is taken as any text after the first dot and is not checked as a
                // name.
                size_t space = left.find(' ');
                size_t dot = right.find('.');
                if (space == string_view::npos || dot == string_view::npos)
                    return fail(lineNo, "action: <control> <event> = <target>.<method> expected");
                string_view control = left.substr(0, space);
                string_view eventName = trim(left.substr(space + 1));
                auto events = eventNamed(eventName);
                if (!events) return fail(lineNo, "unknown control event '" + std::string(eventName) + "'");
                string_view target = right.substr(0, dot), method = right.substr(dot + 1);
                if (!isName(control) || !isName(target) || method.empty())
                    return fail(lineNo, "action: <control> <event> = <target>.<method> expected");
                layout->actions_.push_back(
                    {std::string(control), *events, std::string(target), std::string(method), lineNo});
            }
            continue;
        }

        // The key must end its first word. "text:hi" with no space is read as an object line and
        // fails as a bad class name.
        if (!first.empty() && first.back() == ':') {
            // A property of the object above.
            string_view key = first.substr(0, first.size() - 1);
            if (!isName(key, true)) return fail(lineNo, "bad property name '" + std::string(key) + "'");
            if (open.empty()) return fail(lineNo, "property '" + std::string(key) + "' outside an object");
            ValueReader reader(line.substr(first.size()));
            std::string why;
            auto value = reader.read(false, why);
            if (!value) return fail(lineNo, why);
            // Only a quoted or list value can leave text behind; a bare word has already taken the
            // rest of the line.
            if (!reader.atEnd()) return fail(lineNo, "unexpected text after the value of '" + std::string(key) + "'");
            layout->nodes_[static_cast<size_t>(open.back().second)].properties.push_back(
                {std::string(key), std::move(*value), lineNo});
            continue;
        }

        // An object line: class name and optional id.
        size_t at = 0;
        // Whitespace of any kind separates the class name from the id; a third word fails.
        const string_view className = nextWord(line, at);
        const string_view id = nextWord(line, at);
        if (!nextWord(line, at).empty()) return fail(lineNo, "unexpected text after the object's id");
        if (!isName(className)) return fail(lineNo, "bad class name '" + std::string(className) + "'");
        if (!id.empty() && !isName(id)) return fail(lineNo, "bad id '" + std::string(id) + "'");
        // "owner" is kept for the object passed to instantiate.
        if (id == "owner") return fail(lineNo, "the id 'owner' names the file's owner");
        if (!id.empty()) {
            for (auto& other : layout->nodes_)
                if (other.id == id) return fail(lineNo, "duplicate id '" + std::string(id) + "'");
        }
        // An indented object with nothing open fails, at the start of the file or after an outlet
        // or action line.
        if (open.empty() && indent != 0) return fail(lineNo, "a top-level object starts at column 0");
        Node node;
        node.className = className;
        node.id = id;
        node.line = lineNo;
        // A parent always comes before its children in nodes_, so instantiate has made the parent
        // before it reaches the child.
        node.parent = open.empty() ? -1 : open.back().second;
        layout->nodes_.push_back(std::move(node));
        open.emplace_back(indent, static_cast<int>(layout->nodes_.size() - 1));
    }
    // An empty file, or one of comments and connections only, is reported at its last line.
    if (layout->nodes_.empty()) return fail(lineNo, "no objects");
    return layout;
}

// With only set, just that top-level object (counted in file order) and its descendants are made.
// Outlets and actions touching any other object are skipped.
LayoutResult Layout::instantiate(const ObjectPtr& owner, std::optional<size_t> only) const {
    LayoutResult result;
    // A failure returns a fresh result holding just the message; nothing made so far is handed
    // back.
    auto fail = [&](int line, const std::string& message) {
        LayoutResult failed;
        failed.error = where(line) + message;
        return failed;
    };
    auto& registry = ClassRegistry::Current();
    std::vector<ObjectPtr> made(nodes_.size());
    // What each made object is as a Connectable and as a view, each cast once
    // (a cross cast through the class tree costs each time it is asked).
    std::vector<Connectable*> connectables(nodes_.size(), nullptr);
    std::vector<View*> views(nodes_.size(), nullptr);
    // Tells a parent not yet cast apart from one whose cast gave null.
    std::vector<bool> viewKnown(nodes_.size(), false);
    // The ids of the objects left out, whose connections are left out too.
    std::set<std::string> leftOut;
    size_t topLevel = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        // A child is wanted exactly when its parent was made. With only = 1, the first top-level
        // object and all its children are skipped, and objects gets null in its slot, so
        // objects[1] is the wanted one.
        const bool wanted =
            node.parent >= 0 ? made[static_cast<size_t>(node.parent)] != nullptr : !only || *only == topLevel;
        if (node.parent < 0) ++topLevel;
        if (!wanted) {
            if (node.parent < 0) result.objects.push_back(nullptr);
            // Recorded so that connections to it are skipped rather than failing as unknown ids.
            if (!node.id.empty()) leftOut.insert(node.id);
            continue;
        }
        ObjectPtr object = registry.make(node.className);
        if (!object) return fail(node.line, "unknown class '" + node.className + "'");
        auto* connectable = dynamic_cast<Connectable*>(object.get());
        connectables[i] = connectable;
        // Properties are set in file order, before the object joins its parent. Any property on an
        // object that is not Connectable fails.
        for (auto& p : node.properties) {
            if (!connectable || !connectable->setLayoutValue(p.key, p.value))
                return fail(p.line, "unknown property or bad value '" + p.key + "' for " + node.className);
        }
        if (node.parent >= 0) {
            const auto up = static_cast<size_t>(node.parent);
            if (!viewKnown[up]) {
                views[up] = dynamic_cast<View*>(made[up].get());
                viewKnown[up] = true;
            }
            View* parent = views[up];
            auto child = std::dynamic_pointer_cast<View>(object);
            if (!parent || !child) return fail(node.line, "only views hold subviews");
            parent->addSubview(child);
            // Stored now so that this view's own children need no further cast.
            views[i] = child.get();
            viewKnown[i] = true;
        } else {
            result.objects.push_back(object);
        }
        // Ids name nested objects as well as top-level ones.
        if (!node.id.empty()) result.named[node.id] = object;
        made[i] = object;
    }

    // Returns an empty text on success, else the message. Only "owner" reaches the owner, and it
    // fails when no owner was given.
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
        // An id is known if it is the owner, a made object or one left out; anything else is an
        // error even when the other end was left out.
        return id == "owner" || result.named.count(id) != 0 || leftOut.count(id) != 0;
    };
    const auto isLeftOut = [&](const std::string& id) { return leftOut.count(id) != 0 && !result.named.count(id); };
    // Returns true to skip the connection when either end was left out. For an unknown id it sets
    // error and returns false, so the caller checks the skip first, then the error.
    const auto leavesOut = [&](const std::string& a, const std::string& b, int line, std::string& error) {
        for (const auto* id : {&a, &b}) {
            if (!known(*id)) {
                error = where(line) + "unknown id '" + *id + "'";
                return false;
            }
        }
        return isLeftOut(a) || isLeftOut(b);
    };
    // Outlets are wired before actions, each in file order. rememberOutlet runs only after
    // setOutlet has accepted the target.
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
        // The control must send actions; the target must be Connectable and know the method, or
        // the empty action fails.
        auto source = std::dynamic_pointer_cast<ActionSource>(controlObject);
        if (!source) return fail(a.line, "'" + a.control + "' cannot send actions");
        auto* connectable = dynamic_cast<Connectable*>(target.get());
        Connectable::Action action = connectable ? connectable->actionForName(a.method) : Connectable::Action{};
        if (!action) return fail(a.line, "unknown action '" + a.method + "' of " + target->className());
        source->addTarget(std::move(action), a.events);
    }
    // Runs only once every object, outlet and action is in place, in file order; left-out nodes
    // have no entry.
    for (auto* connectable : connectables) {
        if (connectable) connectable->awakeFromNib();
    }
    return result;
}

}  // namespace kv::ui
