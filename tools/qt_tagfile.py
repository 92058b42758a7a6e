#!/usr/bin/env python3
"""Writes a Doxygen tag file of Qt 6's public classes, read from the installed
headers, so that the reference links every Qt class it names to Qt's own
documentation (https://doc.qt.io/qt-6/<class in lower case>.html).

Debian ships Qt 6's reference as .qch files without the tag files Doxygen
reads, so the tag file is made from what is installed: a module's class
headers are the files named like the class (QProgressBar, holding one
include of qprogressbar.h); a name counts as a class where that header
declares it as one. Its public functions, slots, signals and properties
link to their anchors there (#setValue, #value-prop), as Qt's pages name
them.

    python3 tools/qt_tagfile.py OUT.tag [--include-dir DIR]
"""

import argparse
import pathlib
import re
import sys
from xml.sax.saxutils import escape

# The modules with a reference on doc.qt.io; the others under the include
# folder are Qt's internals and have no pages to link to.
MODULES = (
    "QtConcurrent QtCore QtDBus QtDesigner QtGui QtHelp QtNetwork QtOpenGL "
    "QtOpenGLWidgets QtPrintSupport QtQml QtQuick QtQuickControls2 QtQuickTest "
    "QtQuickWidgets QtSql QtTest QtUiTools QtWidgets QtXml"
).split()

# Namespaces with a page of their own.
NAMESPACES = {"Qt": "qt.html", "QTest": "qtest.html"}

CLASS_NAME = re.compile(r"Q[A-Z][A-Za-z0-9]*")


DECLARED_FUNCTION = re.compile(r"^[\w:<>,\s\*&~]*?\b(~?[A-Za-z_]\w*)\s*\(")
NOT_A_FUNCTION = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignas",
                  "static_assert", "operator", "noexcept", "explicit", "template"}


def class_members(body: str, name: str):
    """(kind, member name) of the functions and properties declared in the
    body of class NAME, as Qt's reference anchors them: a function under its
    name, a property under name-prop."""
    start = re.search(r"^\s*(?:class|struct)\s+(?:Q_[A-Z_]+EXPORT\s+)?" + name + r"\b[^;\n]*$",
                      body, re.MULTILINE)
    if not start:
        return []
    end = body.find("\n};", start.end())
    members = []
    # Only what a program reaches: public members, public slots and signals.
    public = start.group(0).lstrip().startswith("struct")
    for line in body[start.end():end if end > 0 else None].splitlines():
        line = line.strip()
        section = re.match(r"(public|protected|private|Q_SIGNALS|signals)\b[\w\s]*:(?!:)", line)
        if section:
            public = section.group(1) in ("public", "Q_SIGNALS", "signals")
            continue
        prop = re.match(r"Q_PROPERTY\(\s*[\w:<>\*]+\s+\*?(\w+)", line)
        if prop:
            members.append(("property", prop.group(1)))
            continue
        if not line or line.startswith(("#", "//", "/*", "*", "Q_", "friend", "using", "typedef")):
            continue
        function = DECLARED_FUNCTION.match(line)
        named = function.group(1) if function else ""
        if public and named and named not in NOT_A_FUNCTION and not named.startswith("Q_"):
            members.append(("function", named))
    return list(dict.fromkeys(members))


def header_classes(include_dir: pathlib.Path):
    """(class name, module, members) for every class with a header of its own."""
    for module in MODULES:
        folder = include_dir / module
        if not folder.is_dir():
            continue
        for forward in sorted(folder.iterdir()):
            name = forward.name
            if not CLASS_NAME.fullmatch(name) or not forward.is_file():
                continue
            text = forward.read_text(errors="replace")
            target = re.match(r'\s*#include "([a-z0-9_]+\.h)"\s*$', text)
            if not target:
                continue
            header = folder / target.group(1)
            if not header.is_file():
                continue
            body = header.read_text(errors="replace")
            # "class Q_WIDGETS_EXPORT QProgressBar : ..." or "class QColor {"
            declared = re.search(
                r"^\s*(?:class|struct)\s+(?:Q_[A-Z_]+EXPORT\s+)?" + name + r"\b[^;\n]*$",
                body,
                re.MULTILINE,
            )
            if declared:
                yield name, module, tuple(class_members(body, name))


def write_tagfile(out: pathlib.Path, classes) -> int:
    lines = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>', "<tagfile>"]
    count = 0
    for name, _module, members in sorted(set(classes)):
        page = f"{name.lower()}.html"
        lines += [
            '  <compound kind="class">',
            f"    <name>{escape(name)}</name>",
            f"    <filename>{escape(page)}</filename>",
        ]
        for kind, member in members:
            anchor = f"{member}-prop" if kind == "property" else member
            lines += [
                f'    <member kind="{kind}">',
                f"      <name>{escape(member)}</name>",
                f"      <anchorfile>{escape(page)}</anchorfile>",
                f"      <anchor>{escape(anchor)}</anchor>",
                "      <arglist>()</arglist>" if kind == "function" else "      <arglist></arglist>",
                "    </member>",
            ]
        lines.append("  </compound>")
        count += 1
    for name, page in sorted(NAMESPACES.items()):
        lines += [
            '  <compound kind="namespace">',
            f"    <name>{escape(name)}</name>",
            f"    <filename>{escape(page)}</filename>",
            "  </compound>",
        ]
    lines.append("</tagfile>")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(lines) + "\n")
    return count


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument(
        "--include-dir",
        type=pathlib.Path,
        default=pathlib.Path("/usr/include/x86_64-linux-gnu/qt6"),
        help="Qt 6's include folder (QT_INSTALL_HEADERS)",
    )
    args = parser.parse_args()
    count = write_tagfile(args.out, header_classes(args.include_dir))
    # A Qt without these would give a reference with no link to Qt at all.
    if count < 100:
        print(f"qt_tagfile: only {count} classes under {args.include_dir}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
