#!/usr/bin/env python3
"""The Node build against the native build: the same --headless --script --trace runs must give
the same trace, exit status, standard output and error, saved settings and snap pictures.

    node_equivalence.py NATIVE_BINARY NODE_SCRIPT [COUNT] [SEED]

COUNT random scripts (tools/random_script.py: menus, the information screen, the settings
screen, long games), numbered from SEED, and a few fixed cases (settings files that fail,
numbers beside a half, a bad script) run beside them. Snaps are compared by their pixels, not their bytes, so that the two builds may
compress differently. A failing case's folders are kept and named.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, 'tools'))
from random_script import random_script  # noqa: E402

DEFAULT_SETTINGS = open(os.path.join(TOP, 'data', 'bike.ini'), 'rb').read()
# The slowest objects: a rider who jumps now and then lives for thousands of frames.
SLOW_SETTINGS = b'32\r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n5\r\n1\r\n'


def fixed_cases():
    """(name, script, bike.ini or None, extra arguments)."""
    start_game = 'seed 1000\nkey Down\nkey Down\nkey Enter\nwait 300\nsnap snap-01.png\nkey Escape\n'
    return [
        ('no settings file', start_game, None, []),
        ('empty settings file', start_game, b'', []),
        # Long decimals just beside a half, where the text-to-number conversion decides.
        ('numbers beside a half', start_game,
         b'32.5000000000000000000000001\r\n200.49999999999999999999999\r\n43.5\r\n44.5\r\n'
         b'205\r\n203\r\n80\r\n2.50000000000000000001\r\n1\r\n', []),
        ('radix numbers', start_game, b'&H20\r\n&O310\r\n43\r\n45\r\n205\r\n203\r\n80\r\n3\r\n1\r\n', []),
        ('bad script', 'seed 5\nkey Nowhere\n', DEFAULT_SETTINGS, []),
        ('seed on the command line', start_game, DEFAULT_SETTINGS, ['--seed', '12345.5']),
        # Files of a run that are one file: refused before anything is written.
        ('a recording over the script', start_game, DEFAULT_SETTINGS, ['--record', './script.txt']),
        ('the trace and the recording in one file', start_game, DEFAULT_SETTINGS,
         ['--record', 'trace.csv']),
        ('a snap over the trace', 'wait 1\nsnap trace.csv\n', DEFAULT_SETTINGS, []),
        # A sealed replay: its own settings, a settings screen confirmed, no bike.ini at all.
        ('a replay on its own settings', 'seed 77\nsettings 32 32 43 45 205 203 80 0 0\n'
         'key Down\nkey Enter\nwait 5\nkey Down\nwait 1\nkey Right\nwait 1\nkey Enter\nwait 5\n'
         'key Down\nkey Down\nkey Enter\nwait 150\nkey Up\nwait 100\nkey Escape\n', None, []),
    ]


def left_temporaries_are_removed(node, work):
    """A save by the Node build removes the temporary files that killed runs of it left: every
    Node process is 42, so a name of 42 is another run's unless it carries this run's number."""
    folder = os.path.join(work, 'left-temporaries')
    os.makedirs(folder)
    left = ['.bike.ini.new-42-0', '.bike.ini.new-42-5eed-0']
    for name in left:
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(DEFAULT_SETTINGS)
    result = run(node, folder, 'key Down\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey Escape\nkey x\n',
                 DEFAULT_SETTINGS, [])
    still = sorted(name for name in os.listdir(folder) if name.startswith('.bike.ini.new-'))
    if result.returncode != 0 or still:
        print('FAIL the Node build\'s save left %r (status %d, %r)' % (still, result.returncode,
                                                                     result.stderr))
        return False
    shutil.rmtree(folder)
    return True


def run(command, folder, script, settings, extra):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'script.txt'), 'w') as f:
        f.write(script)
    if settings is not None:
        with open(os.path.join(folder, 'bike.ini'), 'wb') as f:
            f.write(settings)
    result = subprocess.run(command + ['--headless', '--script', 'script.txt', '--trace',
                                       'trace.csv'] + extra,
                            cwd=folder, capture_output=True, timeout=600)
    return result


def pixels(path):
    """A picture's size and RGB bytes, read by ImageMagick (the one PNG reader of the tests)."""
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True,
                          check=True).stdout
    rgb = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True,
                         check=True).stdout
    return size, rgb


def host_line_of_its_own(stdout, folder):
    """Standard output with the host's line on the settings file cut to what the game and the
    file decide: its own folder named alike, and the sentence on where the default lies left out,
    since that depends on where the program's file lies (the Node build's is Node itself)."""
    lines = stdout.split(b'\r\n')
    for i, line in enumerate(lines):
        if line.startswith(b'zoomrath: The settings file '):
            line = line.replace(os.fsencode(folder), b'FOLDER')
            lines[i] = line[:line.index(b'. ') + 1] if b'. ' in line else line
    return b'\r\n'.join(lines)


def outcome(folder, result):
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith('.png'):
            files[name] = pixels(path)
        elif name != 'script.txt':
            files[name] = open(path, 'rb').read()
    return {'status': result.returncode, 'stdout': host_line_of_its_own(result.stdout, folder),
            'stderr': result.stderr, 'files': files}


def differences(native, node):
    found = []
    for key in ('status', 'stdout', 'stderr'):
        if native[key] != node[key]:
            found.append('%s: native %r, node %r' % (key, native[key], node[key]))
    names = set(native['files']) | set(node['files'])
    for name in sorted(names):
        if native['files'].get(name) != node['files'].get(name):
            found.append('%s differs (or is missing on one side)' % name)
    return found


def main():
    native_binary, node_script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20261221
    native = [native_binary]
    node = ['node', '--no-experimental-fetch', node_script]

    rng = random.Random(seed)
    cases = [('random script %d' % (seed + i), random_script(seed + i),
              rng.choice([DEFAULT_SETTINGS, SLOW_SETTINGS]), []) for i in range(count)]
    cases += fixed_cases()

    work = tempfile.mkdtemp(prefix='zoomrath-node-')
    failures = 0
    frames = 0
    for index, (name, script, settings, extra) in enumerate(cases):
        folder = os.path.join(work, '%02d' % index)
        a = outcome(folder + '-native', run(native, folder + '-native', script, settings, extra))
        b = outcome(folder + '-node', run(node, folder + '-node', script, settings, extra))
        found = differences(a, b)
        frames += max(0, a['files'].get('trace.csv', b'').count(b'\n') - 1)
        if found:
            failures += 1
            print('FAIL %s (%s-native, %s-node):' % (name, folder, folder))
            for line in found:
                print('    ' + line)
        else:
            shutil.rmtree(folder + '-native')
            shutil.rmtree(folder + '-node')
    print('%d of %d cases equal (%d game frames traced)' % (len(cases) - failures, len(cases),
                                                            frames))
    if not left_temporaries_are_removed(node, work):
        failures += 1
    if failures == 0:
        shutil.rmtree(work)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
