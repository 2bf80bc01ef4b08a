#!/usr/bin/env python3
"""The layer check against faults planted in a copy of the source tree.

    planted_includes_test.py SOURCE_DIR

The copy as it is must pass. Then, one at a time, every forbidden direction between the layers
of the copy's layers.txt is planted in a file of the including layer, once as a name under the
source root and once as a name relative to the including file; and the cases that need more
than a name (a private room's or an internal header, angle brackets, a relative name that leaves
the tree, a name that finds nothing, an outside library in the wrong layer) follow from a table.
Each plant must fail the check and be named with its file and line. Last, headers the table
does not list, or lists but the tree lacks, must fail it too.
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import check_layers  # noqa: E402

# Cases beyond the directions: (including file, planted line, words the report must hold).
EXTRA_CASES = [
    ('play/frame.cpp', '#include <settings/settings_state.h>', 'play includes settings/'),
    ('play/frame.cpp', '#include "../settings/settings_state.h"', 'play includes settings/'),
    ('platform/host/headless_backend.cpp', '#include "window/window_view.h"',
     'host includes platform/host/window/'),
    ('platform/host/headless_backend.cpp', '#include "platform/host/window/window_view.h"',
     'host includes platform/host/window/'),
    ('platform/host/web/page_input.cpp', '#include "../window/window_view.h"',
     'web includes platform/host/window/'),
    # The display's fast paths are its own: not the keyboard's, nor any layer's that sees pc.
    ('platform/pc/keyboard/keys.cpp', '#include "platform/pc/screen/fast/row_fill.h"',
     'is private to platform/pc/screen/'),
    ('platform/pc/keyboard/keys.cpp', '#include "../screen/fast/line_walk.h"',
     'is private to platform/pc/screen/'),
    ('platform/pc/failure.cpp', '#include "screen/fast/column_paint.h"',
     'is private to platform/pc/screen/'),
    ('scenery/hills.cpp', '#include "platform/pc/screen/fast/column_paint.h"',
     'is private to platform/pc/screen/'),
    ('shell/main.cpp', '#include "../platform/pc/screen/fast/row_fill.h"',
     'is private to platform/pc/screen/'),
    ('scenery/hills.cpp', '#include "platform/pc/numbers/binary128_parts.h"',
     'is internal to pc'),
    ('settings/settings_save.cpp', '#include "platform/system/files_common.h"',
     'is private to platform/system/'),
    ('platform/host/script_file.cpp', '#include "../system/files_common.h"',
     'is private to platform/system/'),
    ('platform/pc/screen/screen.cpp', '#include "../../../../beside_the_tree.h"',
     'reaches out of the source tree'),
    ('play/frame.cpp', '#include "settings_state.h"', 'names no file of the tree'),
    ('play/frame.cpp', '  #  include   "../shell/program.h"', 'play includes shell/'),
    ('play/frame.cpp', '#include FRAME_HEADER', 'cannot follow'),
    ('platform/host/headless_backend.cpp', '#include <SDL.h>', 'SDL is seen only by the window'),
    ('play/frame.cpp', 'static int ticks() { return SDL_GetTicks(); }',
     'SDL is seen only by the window'),
    ('platform/host/window/window_view.cpp', '#include <emscripten.h>',
     'Emscripten is seen only by the web'),
    ('shell/main.cpp', 'EM_JS(void, hello, (), {});', 'Emscripten is seen only by the web'),
]

# Headers against the table: (header made, header removed, what the report must begin with).
LISTING_CASES = [
    ('scenery/moon.h', None, 'scenery/moon.h: a header of scenery that layers.txt does not list'),
    ('platform/pc/screen/fast/span_fill.h', None,
     'platform/pc/screen/fast/span_fill.h: a header of pc that layers.txt does not list'),
    ('platform/system/posix/posix_only.h', None,
     'platform/system/posix/posix_only.h: a header of system that layers.txt does not list'),
    (None, 'play/shot.h', 'layers.txt: play/shot.h is listed, but there is no such header'),
]


def layer_files(root, layers):
    """A source file and a public header of every layer, by layer name."""
    files = {}
    for path in sorted(check_layers.source_files(root)):
        relative = os.path.relpath(path, root).replace(os.sep, '/')
        layer = layers.layer_of(relative)
        listed = layers.headers.get(relative)
        if relative.endswith('.h'):
            if listed and listed[1] == 'public':
                files.setdefault(layer, {}).setdefault('header', relative)
        elif relative.endswith('.cpp'):
            files.setdefault(layer, {}).setdefault('source', relative)
    return files


def direction_cases(root):
    layers = check_layers.read_layers(root)
    files = layer_files(root, layers)
    cases = []
    for layer in layers.order:
        for target in layers.order:
            if target == layer or target in layers.sees[layer]:
                continue
            including = files[layer]['source']
            header = files[target]['header']
            words = f'{layer} includes {header} of {target}'
            cases.append((including, f'#include "{header}"', words))
            relative = os.path.relpath(header, os.path.dirname(including)).replace(os.sep, '/')
            cases.append((including, f'#include "{relative}"', words))
    return cases


def listing_failures(copy):
    failures = []
    for made, removed, expected in LISTING_CASES:
        kept = None
        if made:
            with open(os.path.join(copy, made), 'w', encoding='utf-8') as header:
                header.write('#pragma once\n')
        if removed:
            with open(os.path.join(copy, removed), encoding='utf-8') as header:
                kept = header.read()
            os.remove(os.path.join(copy, removed))
        try:
            found = check_layers.problems(copy)
        finally:
            if made:
                os.remove(os.path.join(copy, made))
            if removed:
                with open(os.path.join(copy, removed), 'w', encoding='utf-8') as header:
                    header.write(kept)
        if not any(p.startswith(expected) for p in found):
            failures.append(f'{made or removed}: not reported as "{expected}"; '
                            f'the check said: {found}')
    return failures


def failures_of(copy, cases):
    failures = []
    for including, line, words in cases:
        path = os.path.join(copy, including)
        with open(path, encoding='utf-8') as source:
            original = source.read()
        # Planted below the file's first line, so that the line number is checked too.
        first, rest = original.split('\n', 1)
        with open(path, 'w', encoding='utf-8') as source:
            source.write(f'{first}\n{line}\n{rest}')
        try:
            found = check_layers.problems(copy)
        finally:
            with open(path, 'w', encoding='utf-8') as source:
                source.write(original)
        expected = f'{including}:2: '
        if not any(p.startswith(expected) and words in p for p in found):
            failures.append(f'{including}: {line!r} was not reported as "{words}"; '
                            f'the check said: {found}')
    return failures


def main(arguments):
    source_root = arguments[1]
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, 'src')
        shutil.copytree(source_root, copy)
        with open(os.path.join(scratch, 'beside_the_tree.h'), 'w', encoding='utf-8') as beside:
            beside.write('#pragma once\n')
        clean = check_layers.problems(copy)
        if clean:
            print('the unchanged tree fails the check:')
            print('\n'.join(clean))
            return 1
        cases = direction_cases(copy) + EXTRA_CASES
        failures = failures_of(copy, cases)
        listing = listing_failures(copy)
    for failure in failures + listing:
        print(failure)
    print(f'{len(cases) - len(failures)} of {len(cases)} planted includes caught, '
          f'{len(LISTING_CASES) - len(listing)} of {len(LISTING_CASES)} unlisted headers')
    failures += listing
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
