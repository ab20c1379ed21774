#!/usr/bin/env python3
"""Checks that a guide names only what exists.

    docnames.py GUIDE ROOT

Every backticked span of GUIDE (outside fenced blocks) is looked at:
- a path (it holds a '/', or ends with a source file's extension) must exist
  under ROOT, as named or as a module (NAME.h or NAME.cpp); a placeholder
  "<...>" ends the part checked, and a wildcard must match;
- a code name (an identifier, qualified with '::' or '.', maybe called with
  '(...)') must have each of its parts occur as a word in ROOT's sources;
- a span with blanks (a command, an include) has its path-like words checked.
Anything else in backticks (an expression, an option) is left alone.
Prints each name that does not exist and exits 1 when there is one.
"""

import glob
import os
import re
import sys

# Words written in backticks that are not names of the code.
NOT_CODE = set()

EXTENSIONS = {"cpp", "h", "py", "md", "txt", "tsv", "cmake", "sh", "json", "ini", "png", "pdf"}
IDENTIFIER = re.compile(r"^~?[A-Za-z_][\w-]*(?:(?:::|\.)~?[A-Za-z_][\w-]*)*(?:\([^()]*\))?$")
WORD = re.compile(r"[A-Za-z_][\w-]*")


def spans(text):
    """The backticked spans of the text, outside fenced blocks."""
    found = []
    fenced = False
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            found.extend(re.findall(r"`([^`\n]+)`", line))
    return found


def looks_like_path(span):
    if "::" in span or span.startswith("-"):
        return False
    if "/" in span:
        return True
    match = re.search(r"\.([A-Za-z0-9]+)$", span)
    return bool(match) and match.group(1) in EXTENSIONS


def path_exists(root, span):
    checked = re.split(r"[<*]", span, maxsplit=1)[0]
    if checked != span:
        # A placeholder or a wildcard: the folder before it exists, and
        # with a wildcard something matches.
        if "*" in span and "<" not in span:
            return bool(glob.glob(os.path.join(root, span)))
        return os.path.isdir(os.path.join(root, checked.rsplit("/", 1)[0] or "."))
    path = os.path.join(root, span.rstrip("/"))
    # A module may be named without its extension.
    return any(os.path.exists(path + ext) for ext in ("", ".h", ".cpp"))


def source_words(root, guide):
    """Every word of the tree's text files, the guides and the build aside."""
    words = set()
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = [
            s for s in subfolders
            if not (relative == "." and (s.startswith("build") or s in (".git", "docs")))
            and not (s.startswith(".") and s != ".ci")
        ]
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".md") or os.path.samefile(path, guide):
                continue
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError:
                continue
            if b"\0" in data[:4096]:
                continue
            words.update(WORD.findall(data.decode("latin-1")))
    # A word holding '-' (a target's name) is also the words it joins.
    for word in list(words):
        if "-" in word:
            words.update(w for w in word.split("-") if w)
    return words


def code_parts(span):
    name = re.sub(r"\([^()]*\)$", "", span)
    return [part.lstrip("~") for part in re.split(r"::|\.", name)]


def main():
    if len(sys.argv) != 3:
        print("usage: docnames.py GUIDE ROOT", file=sys.stderr)
        return 2
    guide, root = sys.argv[1], sys.argv[2]
    with open(guide, encoding="utf-8") as f:
        text = f.read()
    words = None
    missing = []
    for span in spans(text):
        span = span.strip()
        if span in NOT_CODE:
            continue
        if " " in span:
            for word in span.split():
                word = word.strip("\"'(),;:")
                if looks_like_path(word) and not path_exists(root, word):
                    missing.append(f"no such path: {word} (in `{span}`)")
            continue
        if looks_like_path(span):
            if not path_exists(root, span):
                missing.append(f"no such path: {span}")
            continue
        if IDENTIFIER.match(span):
            if words is None:
                words = source_words(root, guide)
            absent = [part for part in code_parts(span) if part and part not in words]
            if absent:
                missing.append(f"not in the sources: {span} ({', '.join(absent)})")
    for line in sorted(set(missing)):
        print(f"{guide}: {line}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
