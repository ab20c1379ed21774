#!/usr/bin/env python3
"""Checks that the computations neither ask nor show.

    screenincludes.py ROOT FOLDER...

A source of each FOLDER (relative to ROOT) may include no header of the
screens (`platform/ui/`) nor of the prompt screen (`core/prompt/`), and no
header it reaches through its quoted includes, header after header, may be
one of the screens. Each fault is printed with the chain of includes that
reaches it, and the check exits 1: a computation takes its data and gives its
results back, and its callers ask and show. (The report spool's header holds
the prompt exchange's state, which a computation reaches but never uses.)
"""

import os
import re
import sys

SCREEN_HEADERS = ("platform/ui/",)
ASKING_HEADERS = SCREEN_HEADERS + ("core/prompt/",)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            return INCLUDE.findall(f.read())
    except FileNotFoundError:
        return []


def faults(root, source):
    """Each screen header the source reaches, with the chain that reaches it."""
    reached_from = {}
    todo = [source]
    while todo:
        path = todo.pop()
        for included in includes(root, path):
            if included not in reached_from and included != source:
                reached_from[included] = path
                todo.append(included)
    found = []
    for header in sorted(reached_from):
        direct = reached_from[header] == source
        if header.startswith(ASKING_HEADERS if direct else SCREEN_HEADERS):
            chain = [header]
            while chain[-1] != source:
                chain.append(reached_from[chain[-1]])
            found.append(" <- ".join(chain))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    root = sys.argv[1]
    failed = False
    for folder in sys.argv[2:]:
        names = sorted(os.listdir(os.path.join(root, folder)))
        if not names:
            print(f"{folder}: no source")
            failed = True
        for name in names:
            if name.endswith((".cpp", ".h")):
                for fault in faults(root, f"{folder}/{name}"):
                    print(fault)
                    failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
