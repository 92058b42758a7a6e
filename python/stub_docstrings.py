"""Puts the bindings' docstrings into the type stubs sip writes, which carry
signatures only, so that editors and type checkers show the same help as
help() does at run time.

    stub_docstrings.py GENERATED.pyi OUTPUT.pyi FILE.sip...

The docstrings are read from the .sip files, as sip itself reads them: a
%Docstring block belongs to the declaration before it (a class's to the
class, a constructor's to __init__, the %Module's to the module), and its
text is deindented as sip's "deindented" format does.
"""

import re
import sys
import textwrap

DIRECTIVE = re.compile(r"^%(\w+)")
CLASS = re.compile(r"^\s*class\s+(\w+)")
# A function, slot or signal: the name before the argument list.
FUNCTION = re.compile(r"^\s*(?:(?:virtual|explicit|static)\s+)*[^();]*?(~?\w+)\s*\(")


def sip_docstrings(paths):
    """{(class or None, member or None): text}: (None, None) is the module's,
    (class, None) the class's, (class, '__init__') its constructor's."""
    docs = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        owner, member = None, None
        i = 0
        while i < len(lines):
            line = lines[i]
            i += 1
            directive = DIRECTIVE.match(line)
            if directive:
                name = directive.group(1)
                if name == "Module":
                    owner, member = None, None
                # Block directives run to their %End; the one-line ones
                # (%Import, %Include, %Default...) do not.
                if name in ("Import", "Include", "Module", "DefaultDocstringFormat",
                            "DefaultDocstringSignature"):
                    continue
                block = []
                while i < len(lines) and lines[i].strip() != "%End":
                    block.append(lines[i])
                    i += 1
                i += 1
                if name == "Docstring":
                    key = (owner, member)
                    if key in docs:
                        raise SystemExit(f"{path}: a second docstring for {key}")
                    docs[key] = textwrap.dedent("\n".join(block)).strip("\n")
                continue
            code = line.split("//", 1)[0]
            found = CLASS.match(code)
            if found:
                owner, member = found.group(1), None
                continue
            found = FUNCTION.match(code)
            if found and owner:
                name = found.group(1)
                member = "__init__" if name == owner else name
    return docs


def quoted(text, indent):
    if '"""' in text:
        raise SystemExit('a docstring holds """: ' + text[:60])
    text = text.replace("\\", "\\\\")
    lines = text.split("\n")
    body = [lines[0]] + [(indent + line) if line else "" for line in lines[1:]]
    return indent + '"""' + "\n".join(body) + '"""'


def with_docstrings(stub, docs):
    out = []
    used = set()
    owner = None
    module_doc = docs.get((None, None))
    for line in stub.splitlines():
        # The module's docstring is its first statement, after the header
        # comments.
        if module_doc is not None and line and not line.startswith("#"):
            out.append(quoted(module_doc, ""))
            out.append("")
            used.add((None, None))
            module_doc = None
        top = re.match(r"^class (\w+)\b.*:$", line)
        if top:
            owner = top.group(1)
            out.append(line)
            if (owner, None) in docs:
                out.append(quoted(docs[(owner, None)], "    "))
                used.add((owner, None))
            continue
        if owner is None or not line.startswith("    ") or line.startswith("     "):
            out.append(line)
            continue
        method = re.match(r"^    def (\w+)\(.*: \.\.\.$", line)
        if method and (owner, method.group(1)) in docs:
            key = (owner, method.group(1))
            out.append(line[: -len(" ...")])
            out.append(quoted(docs[key], "        "))
            used.add(key)
            continue
        attribute = re.match(r"^    (\w+): typing\.ClassVar\[QtCore\.pyqtSignal\]$", line)
        out.append(line)
        if attribute and (owner, attribute.group(1)) in docs:
            key = (owner, attribute.group(1))
            out.append(quoted(docs[key], "    "))
            used.add(key)
    # A docstring the stub has no place for is a binding the stub lost.
    missing = sorted(f"{c}.{m}" for c, m in set(docs) - used)
    if missing:
        raise SystemExit("no place in the stubs for the docstrings of " + ", ".join(missing))
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 4:
        raise SystemExit(__doc__)
    generated, output, sips = argv[1], argv[2], argv[3:]
    with open(generated, encoding="utf-8") as f:
        stub = f.read()
    text = with_docstrings(stub, sip_docstrings(sips))
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
