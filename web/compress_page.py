#!/usr/bin/env python3
"""Writes compressed copies of the page's files beside them, as static hosts serve them
(tools/page_server.py does): NAME.gz (gzip at its best) and, when Debian's brotli is installed,
NAME.br (brotli at its best, smaller still). A copy no smaller than its file is not kept.

    compress_page.py FOLDER NAME...
"""

import gzip
import os
import shutil
import subprocess
import sys


def keep(path, suffix, data):
    original = os.path.getsize(path)
    target = path + suffix
    if len(data) >= original:
        if os.path.exists(target):
            os.remove(target)
        return
    with open(target + ".new", "wb") as f:
        f.write(data)
    os.replace(target + ".new", target)


def main():
    folder, names = sys.argv[1], sys.argv[2:]
    brotli = shutil.which("brotli")
    for name in names:
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        keep(path, ".gz", gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            keep(path, ".br", subprocess.run([brotli, "-q", "11", "-c", path], check=True,
                                             stdout=subprocess.PIPE).stdout)
        elif os.path.exists(path + ".br"):
            os.remove(path + ".br")


if __name__ == "__main__":
    main()
