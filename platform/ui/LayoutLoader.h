#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Layout.h"

namespace kv::ui {

// Loads layout files: the screens' views, written in a small text format of
// our own, one property per line so that changes read well in a diff.
//
// A layout file is found in the bundle as "<name>.layout". Tall-screen
// variants are separate files with their own names; the code picks the name.
//
//     # A comment. Blank lines are ignored.
//     View root                          object 0: a class name and an optional id
//       frame: [0, 0, 320, 460]          a property of the object above
//       background: "#F0F0F0"
//       Label lblTitle                   a subview (indented deeper)
//         frame: [10, 10, 300, 21]
//         text: "Title.Key"
//         font: "bold 15"
//         alignment: center
//       Button btnOk
//         frame: [110, 400, 100, 37]
//         tag: 2
//         title: "OK"
//         title.highlighted: "OK"
//         backgroundImage: "confirm.png"
//     View other                         object 1 (a second top-level object)
//       hidden: true
//
//     outlet owner.MyHeader = root       the owner's outlet, or an object's ("lblTitle.next")
//     outlet root.owner = owner
//     action btnOk touchUpInside = owner.btnOk_Clicked:
//
// Objects. Top-level objects start at column 0 and are numbered from 0 in file
// order ("object 0"); a deeper-indented object line is a subview of the
// nearest shallower object, in file order. Class names are looked up in the
// ClassRegistry (toolkit and system classes alike). An id names an object for
// outlets and actions; "owner" names the file's owner.
//
// Properties. "key: value", indented deeper than their object. Values: a
// quoted text ("..." with \" \\ \n \t escapes; UTF-8 as is), a number (42,
// -1.5), true or false, a list [a, b, ...], or a bare word (the rest of the
// line, as text: center, clear, #FFFFFF). Each class declares the keys it
// takes in its table of layout properties (see LayoutProperties), and takes
// its base classes' keys as well.
//
// Connections, at column 0, made after every object exists: "outlet
// <source>.<name> = <target>" and "action <control> <event> = <target>.<method>",
// where event is one of touchDown, touchUpInside, touchUpOutside, valueChanged,
// editingDidBegin, editingChanged, editingDidEnd, editingDidEndOnExit, and the
// control is anything that sends actions (an ActionSource: a control, or a
// gadget that wraps a button).
// Then every object made from the file gets awakeFromNib, in file order.
//
// An unknown class, property, outlet, action or id, or a malformed line, is
// an error naming the file and line; nothing of the file is handed out then.
class LayoutLoader {
public:
    // The parsed file of that name, read once and kept; none with an error
    // when it is missing or malformed.
    static std::shared_ptr<const Layout> layoutNamed(const std::string& name, std::string* error = nullptr);
    // Parses (once) and instantiates the named layout; with `only`, just
    // that top-level object (Layout::instantiate).
    static LayoutResult loadNamed(const std::string& name, const ObjectPtr& owner = nullptr,
                                  std::optional<size_t> only = std::nullopt);
    // Forgets the parsed files (tests that change the bundle).
    static void clearCache();
};

}  // namespace kv::ui
