#!/usr/bin/env python3
"""Writes the page's index.html with its style sheet and scripts inside it, so that a first visit
fetches them in the page's own request instead of one request each (over a network every request
costs a round trip before its first byte).

    bundle_page.py TEMPLATE OUTPUT SOURCE_FOLDER NAME...

Each NAME (a .css file or a .js file of SOURCE_FOLDER) must appear in TEMPLATE exactly once, as
<link rel="stylesheet" href="NAME"> or <script src="NAME"></script>, and is put in its place as a
<style> or <script> element. The output is rewritten only when it changes.
"""

import os
import re
import sys


def main():
    template, output, folder, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for name in names:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            content = f.read()
        quoted = re.escape(name)
        if name.endswith(".css"):
            pattern = r'<link rel="stylesheet" href="%s">' % quoted
            element = "<style>\n%s</style>" % content
            closing = "</style"
        else:
            pattern = r'<script src="%s"></script>' % quoted
            element = "<script>\n%s</script>" % content
            closing = "</script"
        if closing in content.lower():
            sys.exit("bundle_page.py: %s holds %s>, which would end its element early" % (name, closing))
        found = re.findall(pattern, text)
        if len(found) != 1:
            sys.exit("bundle_page.py: %s is named %d times in %s, not once as %s" %
                     (name, len(found), template, pattern.replace("\\", "")))
        text = re.sub(pattern, lambda _: element, text)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(output + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
