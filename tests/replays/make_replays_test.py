#!/usr/bin/env python3
"""make_replays.py never makes a recording of the corpus again: run on a copy of the corpus it
leaves every file as it was, refuses an old-format case by name, and makes only a case that is
missing.

    make_replays_test.py BINARY
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
tool = os.path.join(here, 'make_replays.py')


def snapshot(folder):
    return sorted(n for n in os.listdir(folder) if n != '__pycache__')


def identities(folder):
    """Each file's identity and time: a recording made again, even to the same bytes, changes
    them."""
    stats = {n: os.stat(os.path.join(folder, n)) for n in snapshot(folder)}
    return {n: (stat.st_ino, stat.st_mtime_ns) for n, stat in stats.items()}


def unchanged(folder, before):
    names = snapshot(here)
    if snapshot(folder) != names or identities(folder) != before:
        return False
    return all(filecmp.cmp(os.path.join(here, n), os.path.join(folder, n), shallow=False)
               for n in names if os.path.isfile(os.path.join(here, n)))


def make(binary, folder, *names):
    return subprocess.run([sys.executable, tool, binary, folder, *names], capture_output=True,
                          text=True)


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, 'replays')
        shutil.copytree(here, folder, ignore=shutil.ignore_patterns('__pycache__'))
        before = identities(folder)

        result = make(binary, folder)
        if result.returncode != 0 or not unchanged(folder, before):
            failures.append('with every case in the corpus, the tool changed it:\n' +
                            result.stdout + result.stderr)

        before = identities(folder)
        result = make(binary, folder, 'win')
        if result.returncode == 0 or not unchanged(folder, before):
            failures.append('the old-format case "win" was not refused')

        missing = 'sealed-reset'
        for suffix in ('.txt', '.csv.xz'):
            os.remove(os.path.join(folder, missing + suffix))
        before = identities(folder)
        result = make(binary, folder)
        made = os.path.join(folder, missing + '.txt')
        if result.returncode != 0 or not os.path.exists(made):
            failures.append('the missing case was not made:\n' + result.stdout + result.stderr)
        else:
            with open(made) as f:
                head = [f.readline().split(' ')[0] for _ in range(3)]
            if head != ['#', 'seed', 'settings']:
                failures.append('the made recording does not start as today\'s do: %r' % head)
            after = identities(folder)
            if any(after[n] != identity for n, identity in before.items()):
                failures.append('making the missing case wrote another file')
    for failure in failures:
        print('make_replays test failed: ' + failure)
    if failures:
        sys.exit(1)
    print('make_replays test passed')


if __name__ == '__main__':
    main()
