#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace kv::ui {

// What instantiating a layout gives: the top-level objects in file order
// ("object 0" first) and the objects by id; or an error that names the file
// and the line.
struct LayoutResult {
    std::vector<ObjectPtr> objects;
    std::map<std::string, ObjectPtr> named;
    std::string error;

    bool ok() const { return error.empty(); }
    // The object as the kind its caller knows it to be; none past the end or
    // when it is of another kind.
    template <class T = Object>
    std::shared_ptr<T> objectAt(size_t index) const {
        if (index >= objects.size()) return nullptr;
        if constexpr (std::is_same_v<T, Object>) return objects[index];
        else return std::dynamic_pointer_cast<T>(objects[index]);
    }
};

// A parsed layout file (format: LayoutLoader.h). Parsed once, it can be
// instantiated any number of times; each time gives fresh objects.
class Layout {
public:
    // Parses the text; `fileName` only names the file in errors.
    static std::shared_ptr<const Layout> parse(const std::string& text, const std::string& fileName,
                                               std::string* error);

    // Makes the objects, sets their properties, connects outlets and actions
    // (to `owner` where the file says "owner"), then sends awakeFromNib.
    // With `only`, makes that top-level object and what it holds and nothing
    // else: the other top-level places stay empty, and the outlets and
    // actions that name an object not made are left out.
    LayoutResult instantiate(const ObjectPtr& owner = nullptr, std::optional<size_t> only = std::nullopt) const;

    const std::string& fileName() const { return fileName_; }
    size_t topLevelCount() const;

private:
    struct Property {
        std::string key;
        Value value;
        int line;
    };
    struct Node {
        std::string className;
        std::string id;
        int line = 0;
        int parent = -1;  // index into nodes_, -1 for a top-level object
        std::vector<Property> properties;
    };
    struct Outlet {
        std::string source;
        std::string name;
        std::string target;
        int line;
    };
    struct Action {
        std::string control;
        unsigned events;
        std::string target;
        std::string method;
        int line;
    };

    std::string where(int line) const;

    std::string fileName_;
    std::vector<Node> nodes_;
    std::vector<Outlet> outlets_;
    std::vector<Action> actions_;
};

}  // namespace kv::ui
