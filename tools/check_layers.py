#!/usr/bin/env python3
"""Fails when an include runs against the layers of DESIGN.md.

    check_layers.py [SOURCE_DIR]     (default: the src folder beside this script's folder)

Every #include of every C++ file under SOURCE_DIR is resolved as the compiler resolves it: a
quoted name first beside the including file, then under SOURCE_DIR (the one include root of the
build); a name in angle brackets under SOURCE_DIR only. The file found, relative ones with ".."
included, decides the layer it belongs to by its folder, and that layer must be one the including
file's layer may see. A quoted name that finds no file, or a file outside SOURCE_DIR, fails too,
as does SDL outside the window back end and Emscripten outside the web page's.
"""

import os
import re
import sys

# Each layer by its folder under the source root; a folder inside another layer's folder is a
# layer of its own (the back ends that need an outside library).
LAYER_FOLDERS = [
    ('window', 'platform/host/window'),
    ('web', 'platform/host/web'),
    ('host', 'platform/host'),
    ('fast', 'platform/pc/screen/fast'),
    ('pc', 'platform/pc'),
    ('system', 'platform/system'),
    ('settings', 'settings'),
    ('scenery', 'scenery'),
    ('play', 'play'),
    ('shell', 'shell'),
]

# The layers each layer may include: its own and those below it.
MAY_SEE = {
    'system': {'system'},
    'fast': {'fast', 'pc'},
    'pc': {'pc', 'fast', 'system'},
    'host': {'host', 'pc', 'system'},
    'window': {'window', 'host', 'pc'},
    'web': {'web', 'host', 'pc'},
    'settings': {'settings', 'pc', 'system'},
    'scenery': {'scenery', 'pc'},
    'play': {'play', 'scenery', 'pc'},
    'shell': {name for name, _ in LAYER_FOLDERS if name != 'fast'},
}

# Outside libraries only one layer may use: the layer, and a pattern for any use of the library.
CONFINED = [
    ('SDL', 'window', re.compile(r'#\s*include\s*[<"]SDL|\bSDL_[A-Za-z]')),
    ('Emscripten', 'web', re.compile(
        r'#\s*include\s*[<"]emscripten|\bemscripten_[a-z]|\bEM_(ASYNC_)?JS\b|EMSCRIPTEN_KEEPALIVE')),
]

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\b\s*(.*)$')
INCLUDE_NAME = re.compile(r'^([<"])([^>"]+)[>"]')


def layer_of(relative):
    """The layer of a file given by its path under the source root; None outside every layer."""
    for name, folder in LAYER_FOLDERS:
        if relative.startswith(folder + '/'):
            return name
    return None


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
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def problems(root):
    """Every include or use that breaks the rules, as 'file:line: why' texts."""
    root = os.path.abspath(root)
    found = []
    for path in sorted(source_files(root)):
        relative = os.path.relpath(path, root).replace(os.sep, '/')
        layer = layer_of(relative)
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
            target_layer = layer_of(target)
            if layer is None or target_layer is None:
                found.append(f'{where}: {target} is outside every layer')
            elif target_layer not in MAY_SEE[layer]:
                seen = ', '.join(n for n, _ in LAYER_FOLDERS if n in MAY_SEE[layer])
                found.append(f'{where}: {layer} includes {target} of {target_layer}; '
                             f'{layer} sees only {seen}')
    return found


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    root = arguments[1] if len(arguments) > 1 else os.path.join(os.path.dirname(here), 'src')
    if not os.path.isdir(root):
        print(f'check_layers: no folder {root}', file=sys.stderr)
        return 2
    found = problems(root)
    for problem in found:
        print(problem)
    if found:
        return 1
    print('layers: every include runs down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
