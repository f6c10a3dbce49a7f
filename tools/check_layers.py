#!/usr/bin/env python3
"""Checks the program's layering, as the design's layer table draws it.

  platform (platform/)  <  system (j2c/, halvik/, src/, plavet/, app/, main.cpp)  <  bundle (resources/)

A file may include its own layer and the layers below it, never one above;
so the system includes nothing of sim/, tests/, bench/, fuzz/, tools/ or
scripts/, and the platform includes nothing of the system. The folders around
the program (sim/, tests/, bench/, fuzz/, tools/, scripts/) may include any
layer.

Inside the system it checks the app's inner order: the shared screen floor
(src/Wapp/Viewers/Shared/ and Dialogs/) is below the features (every other
folder of src/Wapp/Viewers/); the floor includes no feature, and a feature
includes the floor and the routes header (src/Wapp/Viewers/WERoutes.h), never
another feature; only the app level (src/Wapp/ itself) opens features'
screens. plavet/ is below src/View/ and never includes it.

It also checks that the libraries named in LINK_CHECKED link only what their
sources include: every library in the target's link list must be used by
some #include, and every folder of ours that is included must be linked.

It measures the object model's include graph too: the longest chain of
includes from one of its sources, and every loop between its classes (a class
is its header and its source together, with the repository that stores it:
A's source including B's header and B's source including A's header is a
loop, though each file compiles).

  check_layers.py SOURCE_ROOT          check the tree; exit 1 and name each fault
  check_layers.py --graph SOURCE_ROOT  print the object model's deepest include
                                       chain and its include loops
  check_layers.py --self-test          check the checker on small made-up trees
"""

import os
import re
import sys
import tempfile

LAYERS = [  # path prefix below the source root, layer
    ("platform/", "platform"),
    ("j2c/", "system"),
    ("halvik/", "system"),
    ("src/", "system"),
    ("plavet/", "system"),
    ("app/", "system"),
    ("main.cpp", "system"),
    ("resources/", "bundle"),
    ("sim/", "around"),
    ("tests/", "around"),
    ("bench/", "around"),
    ("fuzz/", "around"),
    ("tools/", "around"),
    ("scripts/", "around"),
]
RANK = {"platform": 0, "system": 1, "bundle": 2, "around": 3}
NAMES = {"platform": "the platform", "system": "the system", "bundle": "the bundle",
         "around": "the code around the program"}

# Libraries whose link list must match their includes: folder, CMake target.
LINK_CHECKED = [("j2c", "kv_j2c")]

# What an #include of ours tells about the library it needs (longest prefix wins).
LIBRARY_FOLDERS = {
    "kv_foundation": ["platform/foundation/"],
    "kv_crypto": ["platform/crypto/"],
    "kv_net": ["platform/net/"],
    "kv_ui": ["platform/ui/"],
    "kv_render": ["platform/render/"],
    "kv_window": ["platform/window/"],
    "kv_halvik": ["halvik/"],
    "kv_j2c": ["j2c/"],
    "kv_core": ["src/Core/"],
    "kv_objectmodel": ["src/Core/ObjectModel/"],
    "kv_view": ["src/View/", "plavet/"],
    "kv_wapp": ["src/Wapp/"],
    "kv_sim": ["sim/"],
}
# Outside libraries, by the headers that need them.
EXTERNAL_HEADERS = {
    "ICU::uc": ["unicode/"],
    "ICU::i18n": ["unicode/"],
    "OpenSSL::Crypto": ["openssl/"],
    "OpenSSL::SSL": ["openssl/ssl.h"],
    "SQLite::SQLite3": ["sqlite3.h"],
    "CURL::libcurl": ["curl/"],
    "PkgConfig::HTTPLIB": ["httplib.h"],
}

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for prefix, layer in LAYERS:
        if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
            return layer
    return None


def sources(root):
    for directory, subdirs, files in os.walk(root):
        rel_dir = os.path.relpath(directory, root)
        if rel_dir == ".":
            # Build folders and the repository's own data are no sources.
            subdirs[:] = [d for d in subdirs if not d.startswith(("build", "."))]
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_dir, name))


def includes(root, path):
    """(line number, as written, path below the root or None) for every #include."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            written = m.group(2)
            resolved = None
            if m.group(1) == '"':
                beside = os.path.normpath(os.path.join(os.path.dirname(path), written))
                if os.path.exists(os.path.join(root, beside)):
                    resolved = beside
            if resolved is None and layer_of(os.path.normpath(written)):
                # From the source root, as every library's include path has it
                # (also a generated header that does not exist in the tree).
                resolved = os.path.normpath(written)
            yield number, written, resolved


def check_layers(root):
    faults = []
    for path in sources(root):
        layer = layer_of(path)
        if layer is None or layer == "around":
            continue
        for number, written, target in includes(root, path):
            target_layer = layer_of(target) if target else None
            if target_layer and RANK[target_layer] > RANK[layer]:
                faults.append(f"{path}:{number}: {NAMES[layer]} includes \"{written}\", of {NAMES[target_layer]} above it")
    return faults


VIEWERS = "src/Wapp/Viewers/"
FLOOR = ("Shared", "Dialogs")


def folder_of(path):
    """The folder of src/Wapp/Viewers/ a file lives in; None outside them."""
    if not path.startswith(VIEWERS):
        return None
    rest = path[len(VIEWERS):]
    return rest.split("/", 1)[0] if "/" in rest else None


def check_inner_order(root):
    faults = []
    for path in sources(root):
        own = folder_of(path)
        in_plavet = path.startswith("plavet/")
        if own is None and not in_plavet:
            continue
        for number, written, target in includes(root, path):
            if not target:
                continue
            if in_plavet:
                if target.startswith("src/View/"):
                    faults.append(f"{path}:{number}: plavet includes \"{written}\" of src/View/ above it")
                continue
            other = folder_of(target)
            if other is None or other == own or other in FLOOR:
                continue
            if own in FLOOR:
                faults.append(f"{path}:{number}: the shared floor includes \"{written}\" of the feature {other} above it")
            else:
                faults.append(f"{path}:{number}: the feature {own} includes another feature, \"{written}\" of {other}: "
                              "open its screens through WERoutes.h")
    return faults


def library_of(included):
    best, best_len = None, -1
    for library, folders in LIBRARY_FOLDERS.items():
        for folder in folders:
            if included.startswith(folder) and len(folder) > best_len:
                best, best_len = library, len(folder)
    return best


def link_list(root, folder, target):
    """The libraries the target links, from its folder's CMakeLists.txt."""
    with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    deps = []
    for m in re.finditer(r"kv_library\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        if words[:2] != ["NAME", target]:
            continue
        taking = False
        for w in words[2:]:
            if re.fullmatch(r"[A-Z_]+", w):
                taking = w == "DEPS"
            elif taking:
                deps.append(w)
    for m in re.finditer(r"target_link_libraries\s*\(\s*" + re.escape(target) + r"\s+([^)]*)\)", text):
        deps += [w for w in m.group(1).split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
    return deps


def check_links(root, folder, target):
    used_libraries, used_headers = set(), []
    for path in sources(root):
        if not path.startswith(folder + "/"):
            continue
        for _, written, resolved in includes(root, path):
            library = library_of(resolved) if resolved else None
            if library and library != target:
                used_libraries.add(library)
            elif not resolved:
                used_headers.append(written)
    faults = []
    deps = link_list(root, folder, target)
    for dep in deps:
        if dep in LIBRARY_FOLDERS:
            used = dep in used_libraries
        elif dep in EXTERNAL_HEADERS:
            used = any(h.startswith(p) for h in used_headers for p in EXTERNAL_HEADERS[dep])
        else:
            faults.append(f"{folder}/CMakeLists.txt: {target} links {dep}, which this check cannot trace to an include")
            continue
        if not used:
            faults.append(f"{folder}/CMakeLists.txt: {target} links {dep} but includes nothing of it")
    for library in sorted(used_libraries - set(deps)):
        faults.append(f"{folder}/CMakeLists.txt: {target} includes headers of {library} but does not link it")
    return faults


OBJECT_MODEL = "src/Core/ObjectModel/"


def include_graph(root):
    """Every source of the program, with the files of the tree it includes."""
    graph = {}
    for path in sources(root):
        if layer_of(path) not in ("platform", "system"):
            continue
        graph[path] = sorted({t for _, _, t in includes(root, path)
                              if t and os.path.exists(os.path.join(root, t))})
    return graph


def deepest_chain(graph, starts):
    """The longest chain of includes from any of starts, as the list of its files."""
    chains = {}

    def chain(path, open_paths):
        if path in chains:
            return chains[path]
        open_paths.add(path)
        best = [path]
        for target in graph.get(path, []):
            if target in open_paths:
                continue  # a file-level loop; include guards cut it
            below = chain(target, open_paths)
            if len(below) + 1 > len(best):
                best = [path] + below
        open_paths.discard(path)
        chains[path] = best
        return best

    deepest = []
    for start in sorted(starts):
        found = chain(start, set())
        if len(found) > len(deepest):
            deepest = found
    return deepest


def class_of(path):
    """The class a file of the object model belongs to; a repository counts with
    the entity it stores (OMCardRepository with OMCard), the base OMRepository
    on its own."""
    name = os.path.splitext(path)[0]
    entity = name[: -len("Repository")] if name.endswith("Repository") else name
    return name if os.path.basename(entity) == "OM" else entity


def object_model_loops(graph):
    """Each include loop between the object model's classes, as (the names of
    every class in it, one closed way round it)."""
    edges = {}
    for path, targets in graph.items():
        if not path.startswith(OBJECT_MODEL):
            continue
        owner = class_of(path)
        edges.setdefault(owner, set())
        for target in targets:
            if target.startswith(OBJECT_MODEL) and class_of(target) != owner:
                edges[owner].add(class_of(target))
    # Tarjan's strongly connected components, iteratively.
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    for root_node in sorted(edges):
        if root_node in index:
            continue
        work = [(root_node, iter(sorted(edges.get(root_node, ()))))]
        index[root_node] = low[root_node] = len(index)
        stack.append(root_node)
        on_stack.add(root_node)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    components.append(set(component))
    loops = []
    for component in components:
        # One shortest way round, from the first class of the loop back to it.
        start = min(component)
        paths, seen, queue = {start: [start]}, {start}, [start]
        loop = None
        while queue and loop is None:
            node = queue.pop(0)
            for child in sorted(edges[node] & component):
                if child == start:
                    loop = paths[node] + [start]
                    break
                if child not in seen:
                    seen.add(child)
                    paths[child] = paths[node] + [child]
                    queue.append(child)
        loops.append((sorted(os.path.basename(c) for c in component), [os.path.basename(c) for c in loop]))
    return sorted(loops)


def print_graph(root):
    graph = include_graph(root)
    chain = deepest_chain(graph, [p for p in graph if p.startswith(OBJECT_MODEL)])
    print(f"deepest include chain from the object model: {len(chain)} files")
    for path in chain:
        print("  " + path)
    loops = object_model_loops(graph)
    print(f"include loops in the object model: {len(loops)}")
    for members, way in loops:
        print(f"  {' -> '.join(way)}  (all of {', '.join(members)})")
    return 0


# Loops between classes that are known and accepted, each named by all of its
# classes. There are none: a new loop, or a listed one that changes or goes,
# is a fault.
KNOWN_LOOPS = []


def file_loop(graph, prefix):
    """One loop of #includes between files under prefix, as a closed list, or None."""
    state, trail = {}, []

    def visit(path):
        state[path] = "open"
        trail.append(path)
        for target in graph.get(path, []):
            if not target.startswith(prefix):
                continue
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        trail.pop()
        state[path] = "done"
        return None

    for path in sorted(graph):
        if path.startswith(prefix) and path not in state:
            found = visit(path)
            if found:
                return found
    return None


def check_object_model(root, known_loops):
    graph = include_graph(root)
    faults = []
    loop = file_loop(graph, OBJECT_MODEL)
    if loop:
        faults.append("the object model's headers include each other in a loop: " + " -> ".join(loop))
    known = [sorted(k) for k in known_loops]
    found = []
    for members, way in object_model_loops(graph):
        found.append(members)
        if members not in known:
            faults.append(f"the object model has a new include loop: {' -> '.join(way)} (all of {', '.join(members)})")
    for members in known:
        if members not in found:
            faults.append(f"the known include loop of {', '.join(members)} is gone or changed: update KNOWN_LOOPS")
    return faults


def check(root, known_loops=None):
    faults = check_layers(root) + check_inner_order(root)
    if os.path.isdir(os.path.join(root, OBJECT_MODEL)):
        faults += check_object_model(root, KNOWN_LOOPS if known_loops is None else known_loops)
    for folder, target in LINK_CHECKED:
        if os.path.exists(os.path.join(root, folder, "CMakeLists.txt")):
            faults += check_links(root, folder, target)
    return faults


def self_test():
    """The checker finds each kind of fault in a small tree, and passes it once mended."""
    clean = {
        "platform/foundation/Value.h": '#include <string>\n#include "platform/foundation/Text.h"\n',
        "platform/foundation/Text.h": "",
        "j2c/DOBase.h": '#include "platform/foundation/Value.h"\n#include "DOList.h"\n',
        "j2c/DOList.h": "",
        "j2c/CMakeLists.txt": "kv_library(NAME kv_j2c DIRS . DEPS kv_foundation)\n",
        "src/Core/Session.cpp": '#include "j2c/DOBase.h"\n',
        "resources/imagegen.cpp": '#include "src/Core/Session.cpp"\n',
        "sim/Bank.cpp": '#include "src/Core/Session.cpp"\n#include "tests/support/TestSupport.h"\n',
        "plavet/UI/ZNView.h": "",
        "src/View/VWBaseView.h": '#include "plavet/UI/ZNView.h"\n',
        "src/Wapp/Viewers/WERoutes.h": "",
        "src/Wapp/Viewers/Shared/WEFormScreen.h": '#include "src/View/VWBaseView.h"\n',
        "src/Wapp/Viewers/Home/WASquare.cpp": ('#include "src/Wapp/Viewers/Shared/WEFormScreen.h"\n'
                                               '#include "src/Wapp/Viewers/WERoutes.h"\n'),
        "src/Wapp/Viewers/Accounts/WEItem.h": '#include "src/Wapp/Viewers/Shared/WEFormScreen.h"\n',
        "src/Wapp/WERoutes.cpp": '#include "src/Wapp/Viewers/Accounts/WEItem.h"\n',
    }
    broken = {
        "platform/foundation/Value.h": ('#include "src/Core/Session.cpp"\n', "the platform includes"),
        "src/Core/Session.cpp": ('#include "sim/Bank.cpp"\n', "the system includes"),
        "j2c/DOList.h": ('#include "tests/support/TestSupport.h"\n', "the system includes"),
        "platform/net/Http.cpp": ('  #  include "resources/kelvad.h"\n', "the platform includes"),
        "src/Core/Data.cpp": ('#include "../../resources/seed.h"\n', "the system includes"),
        "j2c/CMakeLists.txt": ("kv_library(NAME kv_j2c DIRS . DEPS kv_foundation kv_halvik)\n", "links kv_halvik"),
        "src/Wapp/Viewers/Home/WASquare.cpp": ('#include "src/Wapp/Viewers/Accounts/WEItem.h"\n',
                                               "the feature Home includes another feature"),
        "src/Wapp/Viewers/Shared/WEFormScreen.h": ('#include "src/Wapp/Viewers/Home/WASquare.cpp"\n',
                                                   "the shared floor includes"),
        "plavet/UI/ZNView.h": ('#include "src/View/VWBaseView.h"\n', "plavet includes"),
    }

    def run(files, known_loops=()):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            if "src/Core/Data.cpp" in files:
                os.makedirs(os.path.join(root, "resources"), exist_ok=True)
                open(os.path.join(root, "resources/seed.h"), "w").close()
            return check(root, list(known_loops))

    failures = []
    if run(clean):
        failures.append(f"a clean tree reports {run(clean)}")
    for path, (text, expected) in broken.items():
        faults = run({**clean, path: text})
        if len(faults) != 1 or expected not in faults[0]:
            failures.append(f"{path} with {text.strip()!r}: expected one fault with {expected!r}, got {faults}")
    # Include loops in the object model: one between classes (each source
    # includes the other's header), one between headers, and a known one.
    om = "src/Core/ObjectModel/"
    model = {**clean,
             om + "OMOrder.h": "", om + "OMOrder.cpp": f'#include "{om}OMOrder.h"\n',
             om + "OMEvent.h": f'#include "{om}OMOrder.h"\n', om + "OMEvent.cpp": f'#include "{om}OMEvent.h"\n'}
    if run(model):
        failures.append(f"a model without loops reports {run(model)}")
    class_loop = {**model, om + "OMOrder.cpp": f'#include "{om}OMOrder.h"\n#include "{om}OMEvent.h"\n'}
    faults = run(class_loop)
    if len(faults) != 1 or "new include loop: OMEvent -> OMOrder -> OMEvent" not in faults[0]:
        failures.append(f"a loop between classes: expected one fault naming it, got {faults}")
    if run(class_loop, [["OMOrder", "OMEvent"]]):
        failures.append(f"a known loop is reported: {run(class_loop, [['OMOrder', 'OMEvent']])}")
    faults = run(model, [["OMOrder", "OMEvent"]])
    if len(faults) != 1 or "is gone or changed" not in faults[0]:
        failures.append(f"a known loop that is gone: expected one fault, got {faults}")
    faults = run({**model, om + "OMOrder.h": f'#include "{om}OMEvent.h"\n'})
    if not any("headers include each other in a loop" in f for f in faults):
        failures.append(f"a loop between headers went unnoticed: {faults}")
    faults = run({**clean, "j2c/DOList.h": '#include "halvik/Core/Text.h"\n'})
    if not any("includes headers of kv_halvik but does not link it" in f for f in faults):
        failures.append(f"an unlinked library's include went unnoticed: {faults}")
    for f in failures:
        print("self-test:", f)
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) == 3 and argv[1] == "--graph":
        return print_graph(os.path.abspath(argv[2]))
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(os.path.abspath(argv[1]))
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} fault(s) in the layering")
        return 1
    print("every #include keeps to its layer, and every checked library links what it uses")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
