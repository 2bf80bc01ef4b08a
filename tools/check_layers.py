#!/usr/bin/env python3
"""Fails when an include runs against the layers of SOURCE_DIR/layers.txt.

    check_layers.py [SOURCE_DIR]                 (default: the src folder beside this script's)
    check_layers.py SOURCE_DIR --drawn DESIGN    also holds DESIGN's drawing of the arrows (its
                                                 lines "LAYER → SEEN, ..." ) to the table

The table (SOURCE_DIR/layers.txt, whose head says what its lines mean) names the layers, their
folders, who may see whom and each layer's public, internal and private headers. Every #include
of every C++ file under SOURCE_DIR is resolved as the compiler resolves it: a quoted name first
beside the including file, then under SOURCE_DIR; a name in angle brackets under SOURCE_DIR
only. The file found, relative ones with ".." included, belongs to the layer of its folder, and
that layer must be the including file's own or one it sees; a file of another layer must be one
of that layer's public headers; an internal header is named only inside its layer, a private one
only by its layer's files in its room. A quoted name that finds no file, or a file outside
SOURCE_DIR, fails too, as does a header the table does not list (or lists twice, or lists but
the tree lacks), and SDL outside the window back end and Emscripten outside the web page's.

The build runs this check before it compiles any library (CMakeLists.txt), so an include against
the table fails the build.
"""

import os
import re
import sys

TABLE = 'layers.txt'

# Outside libraries only one layer may use: the layer, and a pattern for any use of the library.
CONFINED = [
    ('SDL', 'window', re.compile(r'#\s*include\s*[<"]SDL|\bSDL_[A-Za-z]')),
    ('Emscripten', 'web', re.compile(
        r'#\s*include\s*[<"]emscripten|\bemscripten_[a-z]|\bEM_(ASYNC_)?JS\b|EMSCRIPTEN_KEEPALIVE')),
]

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inc')
HEADER_SUFFIXES = ('.h', '.hpp', '.h.in')
INCLUDE = re.compile(r'^\s*#\s*include\b\s*(.*)$')
INCLUDE_NAME = re.compile(r'^([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


class Layers:
    """The table: layers by name, in the table's order, with their folders and headers."""

    def __init__(self, text, where=TABLE):
        self.order = []
        self.folder = {}
        self.library = {}
        self.sees = {}
        self.backends = set()
        # Header path under the source root -> (layer, kind, room folder or None).
        self.headers = {}
        self.problems = []
        for number, raw in enumerate(text.splitlines(), 1):
            words = raw.split('#', 1)[0].split()
            if not words:
                continue
            self._read(words, f'{where}:{number}')
        for name in self.order:
            for seen in self.sees[name]:
                if seen not in self.folder:
                    self.problems.append(f'{where}: {name} sees {seen}, which is no layer')
        for name in self.backends:
            if name not in self.folder:
                self.problems.append(f'{where}: backend {name} is no layer')
        # The deepest folder first, so that a layer inside another's folder wins.
        self.by_depth = sorted(self.order, key=lambda n: -len(self.folder[n]))

    def _read(self, words, where):
        kind = words[0]
        if kind == 'layer' and len(words) >= 4:
            name, folder, library = words[1:4]
            self.order.append(name)
            self.folder[name] = folder.rstrip('/')
            self.library[name] = library
            self.sees[name] = set(words[4:])
        elif kind == 'backend' and len(words) == 2:
            self.backends.add(words[1])
        elif kind in ('public', 'internal', 'private') and len(words) >= 3:
            name = words[1]
            if name not in self.folder:
                raise TableError(f'{where}: {kind} headers of {name}, which is no layer (yet)')
            room = None
            listed = words[2:]
            if kind == 'private':
                room = os.path.normpath(os.path.join(self.folder[name], words[2]))
                listed = words[3:]
            for header in listed:
                path = f'{self.folder[name]}/{header}'
                if path in self.headers:
                    self.problems.append(f'{where}: {path} is listed twice')
                self.headers[path] = (name, kind, room)
        else:
            raise TableError(f'{where}: a line this check cannot read: {" ".join(words)}')

    def layer_of(self, relative):
        """The layer of a file given by its path under the source root; None outside every
        layer."""
        for name in self.by_depth:
            if relative.startswith(self.folder[name] + '/'):
                return name
        return None


def read_layers(root):
    path = os.path.join(root, TABLE)
    with open(path, encoding='utf-8') as table:
        return Layers(table.read())


def resolve(root, including, bracket, name):
    """The file an include names, as a path relative to root (which may start with '..'), or None
    when no file of the tree is found (a header of the system or an outside library)."""
    candidates = []
    if bracket == '"':
        candidates.append(os.path.join(os.path.dirname(including), name))
    candidates.append(os.path.join(root, name))
    for candidate in candidates:
        # A header the build writes from a template (NAME.h.in) belongs where its template is.
        for found in (candidate, candidate + '.in'):
            if os.path.isfile(found):
                return os.path.relpath(os.path.normpath(found), root).replace(os.sep, '/')
    return None


def source_files(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES) or name.endswith('.h.in'):
                yield os.path.join(folder, name)


def header_name(relative):
    """A header's path as the table and the includes name it (a template without its .in)."""
    return relative[:-3] if relative.endswith('.h.in') else relative


def listing_problems(layers, root, relatives):
    """Headers the table leaves out, or lists but the tree lacks."""
    found = []
    present = set()
    for relative in relatives:
        if not relative.endswith(HEADER_SUFFIXES):
            continue
        name = header_name(relative)
        present.add(name)
        owner = layers.layer_of(relative)
        listed = layers.headers.get(name)
        if owner is None:
            continue
        if listed is None:
            found.append(f'{relative}: a header of {owner} that {TABLE} does not list')
        elif listed[0] != owner:
            found.append(f'{relative}: listed as a header of {listed[0]}, but it is in {owner}')
    for name in sorted(set(layers.headers) - present):
        found.append(f'{TABLE}: {name} is listed, but there is no such header')
    return found


def include_problem(layers, relative, layer, target):
    """Why an include of `target` by the file `relative` (of `layer`) breaks the table, or
    None."""
    target_layer = layers.layer_of(target)
    if layer is None or target_layer is None:
        return f'{target} is outside every layer'
    if target_layer != layer and target_layer not in layers.sees[layer]:
        seen = ', '.join(n for n in layers.order if n == layer or n in layers.sees[layer])
        return f'{layer} includes {target} of {target_layer}; {layer} sees only {seen}'
    if not target.endswith(HEADER_SUFFIXES):
        return None
    listed = layers.headers.get(header_name(target))
    if listed is None:
        return f'{target} is a header of {target_layer} that {TABLE} does not list'
    _, kind, room = listed
    if kind == 'private' and not relative.startswith(room + '/'):
        return f'{target} is private to {room}/ of {target_layer}'
    if kind == 'internal' and layer != target_layer:
        return f'{target} is internal to {target_layer}'
    return None


def problems(root):
    """Every include or use that breaks the rules, as 'file:line: why' texts."""
    root = os.path.abspath(root)
    try:
        layers = read_layers(root)
    except (OSError, TableError) as error:
        return [str(error)]
    found = list(layers.problems)
    paths = sorted(source_files(root))
    relatives = [os.path.relpath(p, root).replace(os.sep, '/') for p in paths]
    found += listing_problems(layers, root, relatives)
    for path, relative in zip(paths, relatives):
        layer = layers.layer_of(relative)
        with open(path, encoding='utf-8', errors='replace') as source:
            lines = source.read().splitlines()
        for number, line in enumerate(lines, 1):
            where = f'{relative}:{number}'
            for library, owner, pattern in CONFINED:
                if pattern.search(line) and layer != owner:
                    found.append(f'{where}: {library} is seen only by the {owner} layer')
            include = INCLUDE.match(line)
            if not include:
                continue
            named = INCLUDE_NAME.match(include.group(1).strip())
            if not named:
                found.append(f'{where}: an include this check cannot follow: {line.strip()}')
                continue
            bracket, name = named.groups()
            target = resolve(root, path, bracket, name)
            if target is None:
                if bracket == '"':
                    found.append(f'{where}: "{name}" names no file of the tree')
                continue
            if target.startswith('../'):
                found.append(f'{where}: "{name}" reaches out of the source tree ({target})')
                continue
            why = include_problem(layers, relative, layer, target)
            if why:
                found.append(f'{where}: {why}')
    return found


DRAWN_ARROW = re.compile(r'^(\w+)\s+→\s+(.*)$')


def drawing_problems(root, design):
    """Where the drawing of the arrows in `design` differs from the table."""
    layers = read_layers(root)
    drawn = {}
    with open(design, encoding='utf-8') as text:
        for line in text.read().splitlines():
            arrow = DRAWN_ARROW.match(line.strip())
            if arrow:
                seen = arrow.group(2).strip()
                drawn[arrow.group(1)] = set() if seen == 'nothing' else {
                    s.strip() for s in seen.split(',')}
    found = []
    for name in layers.order:
        if name not in drawn:
            found.append(f'{design}: the arrows leave out {name}')
        elif drawn[name] != layers.sees[name]:
            found.append(f'{design}: {name} sees {", ".join(sorted(layers.sees[name])) or "nothing"}'
                         f' in {TABLE}, but is drawn seeing {", ".join(sorted(drawn[name]))}')
    for name in sorted(set(drawn) - set(layers.order)):
        found.append(f'{design}: draws {name}, which {TABLE} does not list')
    return found


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    root = arguments[1] if len(arguments) > 1 else os.path.join(os.path.dirname(here), 'src')
    if not os.path.isdir(root):
        print(f'check_layers: no folder {root}', file=sys.stderr)
        return 2
    found = problems(root)
    if len(arguments) > 3 and arguments[2] == '--drawn':
        found += drawing_problems(root, arguments[3])
    for problem in found:
        print(problem)
    if found:
        return 1
    print('layers: every include runs down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
