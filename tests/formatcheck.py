#!/usr/bin/env python3
"""Fails when a source of the tree is not laid out as .clang-format says.

Usage: formatcheck.py CLANG_FORMAT SOURCE_ROOT

Every .cpp and .h file of the code's folders is given to clang-format in
its checking mode; the files it would change are listed with its report.
Reformat them with `clang-format -i FILE` before committing.
"""
import os
import subprocess
import sys

FOLDERS = ["app", "bench", "core", "deals", "platform", "points", "registration",
           "scoring", "shell", "tests", "transfer"]


def sources(root):
    for folder in FOLDERS:
        for place, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if d != "fixtures")
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(place, name)


def main():
    clang_format, root = sys.argv[1], sys.argv[2]
    files = list(sources(root))
    if not files:
        print("no source found under " + root)
        return 1
    failed = False
    for start in range(0, len(files), 100):
        batch = files[start:start + 100]
        run = subprocess.run([clang_format, "--dry-run", "--Werror", "--style=file"] + batch,
                             cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            failed = True
            sys.stdout.write(run.stderr[:20000])
    print(f"{len(files)} sources checked" + (": some are not formatted" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
