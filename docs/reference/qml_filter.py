#!/usr/bin/env python3
"""Doxygen's input filter for the QML files: doxyqml, plus the enumerations.

doxyqml (0.3, Debian 12's) turns a QML file into a C++ class Doxygen reads,
but leaves QML's `enum Name { A = 0, B = 1 }` out, and hands the enum's
comment to the next property. This puts each documented enum back into the
class as a C++ enum with its comment; lines of that comment of the form
`\\value Key text` become the documentation of that key.

    qml_filter.py FILE.qml        (FILTER_PATTERNS = *.qml=...)
"""

import os
import re
import subprocess
import sys

ENUM = re.compile(r"^\s*enum\s+(\w+)\s*\{(.*)\}\s*$")
VALUE = re.compile(r"^\s*///\s*\\value\s+(\w+)\s+(.*)$")
TYPE = re.compile(r"^///\s*type:(\w+)\s+(.*)$")


def enums(source_lines):
    """(comment lines, name, [(key, number)]) for every one-line enum."""
    found = []
    for i, line in enumerate(source_lines):
        match = ENUM.match(line)
        if not match:
            continue
        comment = []
        j = i - 1
        while j >= 0 and source_lines[j].lstrip().startswith("///"):
            comment.insert(0, source_lines[j].strip())
            j -= 1
        keys = []
        for part in match.group(2).split(","):
            key, _, number = part.partition("=")
            if key.strip():
                keys.append((key.strip(), number.strip()))
        found.append((comment, match.group(1), keys))
    return found


def as_cpp(comment, name, keys):
    docs = {}
    lines = []
    current = None
    for line in comment:
        value = VALUE.match(line)
        if value:
            current = value.group(1)
            docs[current] = value.group(2)
        elif current:  # a key's text goes on to the end of the comment
            docs[current] += " " + line.lstrip("/").strip()
        else:
            lines.append(line)
    body = []
    for key, number in keys:
        text = docs.get(key)
        entry = f"    {key} = {number}," if number else f"    {key},"
        body.append(entry + (f" ///< {text}" if text else ""))
    return lines + [f"enum {name} {{"] + body + ["};"]


def typed_aliases(out):
    """doxyqml reads an alias's `type:` only from a one-line comment; a
    longer `///` comment starting with `type:T` gives its property type T."""
    for i, line in enumerate(out):
        alias = re.match(r"^Q_PROPERTY\(alias (\w+)\)$", line)
        if not alias:
            continue
        j = i - 1
        while j >= 0 and out[j].startswith("/") and not out[j].startswith("///"):
            j -= 1  # doxyqml's own remarks
        while j > 0 and out[j - 1].startswith("///"):
            j -= 1
        typed = TYPE.match(out[j]) if j >= 0 else None
        if typed:
            out[j] = "/// " + typed.group(2)
            out[i] = f"Q_PROPERTY({typed.group(1)} {alias.group(1)})"


def with_accessors(out):
    """Doxygen (1.9.4) reads a Q_PROPERTY only with its accessors, and loses
    the rest of the class without them: a read-only property gets READ, the
    others READ and WRITE, as QML has them."""
    for i, line in enumerate(out):
        prop = re.match(r"^Q_PROPERTY\((\w+) (\w+)\)$", line)
        if not prop:
            continue
        read_only = i > 0 and "read-only" in out[i - 1]
        access = f" READ {prop.group(2)}" + ("" if read_only else f" WRITE {prop.group(2)}")
        out[i] = f"Q_PROPERTY({prop.group(1)} {prop.group(2)}{access})"


def main() -> int:
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        source = f.read().splitlines()
    out = subprocess.run(
        [os.environ.get("DOXYQML", "doxyqml"), path], check=True, capture_output=True, text=True
    ).stdout.splitlines()
    found = enums(source)
    # The enums' comments, as doxyqml passed them on, go with the enums.
    for comment, _name, _keys in found:
        for line in comment:
            if line in out:
                out.remove(line)
    typed_aliases(out)
    with_accessors(out)
    # Into the class, before its closing brace.
    end = len(out) - 1 - next(i for i, line in enumerate(reversed(out)) if line.strip() == "};")
    inserted = []
    for comment, name, keys in found:
        inserted += as_cpp(comment, name, keys)
    out[end:end] = inserted
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
