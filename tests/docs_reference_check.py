#!/usr/bin/env python3
"""Reads the built reference back: the HTML holds a page per public class
and QML type, every property's documentation says its default (or that it
is read-only), Qt's classes link to Qt's reference, and the Qt help file
(an SQLite database) indexes the same classes under the library's
namespace.

    docs_reference_check.py HTML_DIR QCH_FILE
"""

import html
import pathlib
import re
import sqlite3
import sys

TYPES = [
    "KestroBarWidget",
    "KestroProgressWidget",
    "KestroAniProgressWidget",
    "KestroProgressDelegate",
    "KestroProgressBar",
    "KestroAniProgressBar",
]


def text(fragment: str) -> str:
    return html.unescape(re.sub(r"<[^>]+>", " ", fragment))


def properties(page: str):
    """(name, documentation) of each property on a class page."""
    start = page.find(">Property Documentation<")
    if start < 0:
        return []
    section = page[start:]
    end = section.find('class="groupheader"', 1)
    if end > 0:
        section = section[:end]
    found = []
    for block in section.split('<h2 class="memtitle">')[1:]:
        title, _, rest = block.partition("</h2>")
        doc = rest.split('<div class="memdoc">', 1)[-1]
        found.append((text(title).replace("\u25c6", "").strip(), text(doc)))
    return found


def enumerators(page: str, name: str):
    """(declared, documented): every key of the enumerations the page's
    class declares as their summary lists them (an inherited one is
    documented on its own class's page), and the keys with a text of their
    own."""
    declared = set()
    for row in re.findall(r'<td class="memItemLeft"[^>]*>enum(?:&#160;|\s)*</td>'
                          r'<td class="memItemRight"[^>]*>(.*?)</td>', page, re.S):
        link = re.match(r'\s*<a class="el" href="([^"#]*)', row)
        if link and link.group(1) != f"class{name}.html":
            continue
        body = text(row)
        if "{" in body:
            inner = body.split("{", 1)[1].split("}", 1)[0]
            declared |= {k.split("=")[0].strip() for k in inner.split(",") if k.strip()}
    documented = set()
    for name, doc in re.findall(r'<td class="fieldname">(.*?)</td><td class="fielddoc">(.*?)</td>',
                                page, re.S):
        if text(doc).strip():
            documented.add(text(name).replace("\xa0", "").strip())
    return declared, documented


def main() -> int:
    html_dir = pathlib.Path(sys.argv[1])
    qch = pathlib.Path(sys.argv[2])
    faults = []
    if not (html_dir / "index.html").is_file():
        faults.append("no index.html")
    for name in TYPES:
        page_file = html_dir / f"class{name}.html"
        if not page_file.is_file():
            faults.append(f"no page for {name}")
            continue
        page = page_file.read_text()
        props = properties(page)
        if not props:
            faults.append(f"{name}: no property documented")
        declared, documented = enumerators(page, name)
        faults += [f"{name}::{key}: not documented" for key in sorted(declared - documented)]
        print(f"reference: {name}: {len(props)} properties, {len(declared)} enumerators")
        for prop, doc in props:
            if not re.search(r"default|read-only", doc, re.IGNORECASE):
                faults.append(f"{name}::{prop}: its documentation gives no default")
    bar = (html_dir / "classKestroBarWidget.html").read_text()
    if 'href="https://doc.qt.io/qt-6/qprogressbar.html"' not in bar:
        faults.append("KestroBarWidget's page does not link QProgressBar to Qt's reference")
    for page in ("python.html", "qml.html"):
        if not (html_dir / page).is_file():
            faults.append(f"no page {page}")
    # The version: the macros and the function of the loaded library.
    for page, names in (
        ("KestroProgressVersion_8h.html", ["KESTROPROGRESS_VERSION_CHECK", "KESTROPROGRESS_VERSION_STRING"]),
        ("KestroProgressGlobal_8h.html", ["kestroProgressVersion"]),
    ):
        path = html_dir / page
        body = path.read_text() if path.is_file() else ""
        faults += [f"{page} does not document {n}" for n in names if n not in body]

    db = sqlite3.connect(f"file:{qch}?mode=ro", uri=True)
    namespaces = [row[0] for row in db.execute("SELECT Name FROM NamespaceTable")]
    if not any(n.startswith("org.kestro.kestroprogress.") for n in namespaces):
        faults.append(f"the help file's namespace is {namespaces}")
    # Functions are indexed with their signature: "paintBar(QPainter *...) const".
    indexed = {row[0].split("(")[0] for row in db.execute("SELECT Name FROM IndexTable")}
    for name in TYPES + ["margin", "setPrototype", "paintBar"]:
        if name not in indexed:
            faults.append(f"the help file's index has no {name}")
    files = {row[0] for row in db.execute("SELECT Name FROM FileNameTable")}
    if "index.html" not in files:
        faults.append("the help file holds no index.html")

    for fault in faults:
        print("reference:", fault, file=sys.stderr)
    print(f"reference: {len(TYPES)} types, {len(indexed)} index entries, {len(files)} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
