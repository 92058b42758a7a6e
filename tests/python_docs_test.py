"""What help() tells a Python programmer about the bars, and what an editor
shows from the type stubs. Every class, method and signal of the module
describes itself; the description opens with the one-line description the
C++ headers of this build give the member (a getter is described as the Qt
property it reads, which Python reaches through it); and the stubs carry
the same text as the docstrings, member by member."""

import ast
import os
import pydoc
import re

import pytest

import kestroprogress
from kestroprogress import KestroAniProgressWidget, KestroBarWidget, KestroProgressWidget

HEADERS = os.path.join(os.environ["PD_SOURCE"], "widgets", "KestroProgress")
STUBS = os.path.join(os.environ["PD_PYTHON_MODULE_DIR"], "kestroprogress", "__init__.pyi")

# The members checked against the headers, by class: the Qt properties (each
# read in Python through its getter of the same name) and the functions,
# slots and signals, named alike in both languages. "__init__" is the
# constructor, "" the class itself.
TABLE = {
    "KestroBarWidget": {
        "header": "KestroBarWidget.h",
        "properties": ["animated", "textShadow", "textShadowColor", "textFollowsFill",
                       "textXOffset", "margin", "animInterval", "skin", "builtInSkin"],
        "functions": ["", "sizeHint", "minimumSizeHint",
                      "setAnimated", "resetAnimated", "setTextShadow", "resetTextShadow",
                      "setTextShadowColor", "resetTextShadowColor", "setTextFollowsFill",
                      "resetTextFollowsFill", "setTextXOffset", "resetTextXOffset",
                      "setMargin", "resetMargin", "setAnimInterval", "resetAnimInterval",
                      "animatedChanged", "textShadowChanged", "textShadowColorChanged",
                      "textFollowsFillChanged", "textXOffsetChanged", "marginChanged",
                      "animIntervalChanged", "skinNames", "setSkin", "resetSkin",
                      "setBuiltInSkin", "resetBuiltInSkin", "skinChanged", "builtInSkinChanged"],
    },
    "KestroProgressWidget": {
        "header": "KestroProgressWidget.h",
        "properties": ["images", "fillStyle", "color", "parentColor"],
        "functions": ["", "__init__", "prototype", "setPrototype",
                      "setImages", "resetImages", "setFillStyle", "resetFillStyle",
                      "setColor", "resetColor", "setParentColor", "resetParentColor",
                      "imagesChanged", "fillStyleChanged", "colorChanged", "parentColorChanged"],
    },
    "KestroAniProgressWidget": {
        "header": "KestroAniProgressWidget.h",
        "properties": ["mainBitmap", "backBitmap", "foreBitmap", "roundValue"],
        "functions": ["", "__init__", "prototype", "setPrototype",
                      "setMainBitmap", "resetMainBitmap", "setBackBitmap", "resetBackBitmap",
                      "setForeBitmap", "resetForeBitmap", "setRoundValue", "resetRoundValue",
                      "mainBitmapChanged", "backBitmapChanged", "foreBitmapChanged",
                      "roundValueChanged"],
    },
}
CLASSES = {cls.__name__: cls for cls in
           (KestroBarWidget, KestroProgressWidget, KestroAniProgressWidget)}
ROWS = [(cls, kind, name) for cls, row in TABLE.items()
        for kind in ("properties", "functions") for name in row[kind]]


def row_id(row):
    cls, _, name = row
    return f"{cls}.{name or 'class'}"


# ---- the C++ side: the reference comments of a header ------------------------

DOC_LINE = re.compile(r"^\s*///\s?(.*)$")
PROPERTY = re.compile(r"Q_PROPERTY\(\s*[\w:<>]+\s+(\w+)\s+READ\b")
CLASS = re.compile(r"^\s*class\s+(?:KESTROPROGRESS_EXPORT\s+)?(\w+)\s*[:{]")
FUNCTION = re.compile(r"(~?\b[A-Za-z_]\w*)\s*\(")
MACROS = {"Q_PROPERTY", "Q_ENUM", "Q_OBJECT", "Q_SIGNALS", "Q_SLOTS", "Q_DECL_EXPORT"}


def plain(text):
    """A reference comment's text as Python's docstrings spell it: no markup,
    one space between words."""
    text = re.sub(r"\\[apc]\s+", "", text)
    text = text.replace("\\#", "\0")
    text = re.sub(r"(?<![\w&])#(?=[A-Za-z_])", "", text)
    text = text.replace("\0", "#")
    return " ".join(text.split())


def brief(comment):
    """The one-line description: the \\brief paragraph, or else the first
    sentence of the comment."""
    lines = comment.split("\n")
    for i, line in enumerate(lines):
        if line.lstrip().startswith("\\brief"):
            paragraph = [line.lstrip()[len("\\brief"):]]
            for more in lines[i + 1:]:
                if not more.strip() or more.lstrip().startswith("\\"):
                    break
                paragraph.append(more)
            return plain(" ".join(paragraph))
    paragraph = []
    for line in lines:
        if not line.strip() or re.match(r"\s*\\(?![apc#]\b|#)", line):
            break
        paragraph.append(line)
    text = plain(" ".join(paragraph))
    sentence = re.match(r"(.*?[.!?])(?=\s+[A-Z(]|$)", text)
    return sentence.group(1) if sentence else text


def header_briefs(source):
    """{(class, kind, name): brief} for every declaration a /// comment comes
    right before: ("class", name) for a class, ("properties", name) for a
    Qt property, ("functions", name) for a function, a slot or a signal (a
    constructor named "__init__")."""
    found = {}
    lines = source.split("\n")
    pending, owner = [], None
    i = 0
    while i < len(lines):
        line = lines[i]
        doc = DOC_LINE.match(line)
        if doc:
            pending.append(doc.group(1))
            i += 1
            continue
        stripped = line.strip()
        if stripped.startswith("/*"):
            # /** \var ... */ blocks document an enumeration's values, not
            # the declaration after them.
            while "*/" not in lines[i]:
                i += 1
            i += 1
            continue
        if not stripped or stripped.startswith("//"):
            i += 1
            continue
        # A property's declaration may run over a few lines.
        declaration = " ".join(l.strip() for l in lines[i:i + 4])
        klass = CLASS.match(line)
        if klass:
            owner = klass.group(1)
        if pending:
            comment = "\n".join(pending)
            if klass:
                found[(owner, "functions", "")] = brief(comment)
            elif stripped.startswith("Q_PROPERTY(") and PROPERTY.match(declaration):
                found[(owner, "properties", PROPERTY.match(declaration).group(1))] = brief(comment)
            else:
                names = [n for n in FUNCTION.findall(line) if n not in MACROS]
                if names and owner:
                    name = "__init__" if names[0] == owner else names[0]
                    found[(owner, "functions", name)] = brief(comment)
        pending = []
        i += 1
    return found


@pytest.fixture(scope="module")
def briefs():
    found = {}
    documented = False
    for row in TABLE.values():
        with open(os.path.join(HEADERS, row["header"]), encoding="utf-8") as f:
            source = f.read()
        documented = documented or re.search(r"^\s*///", source, re.M) is not None
        found.update(header_briefs(source))
    if not documented:
        pytest.skip("the headers carry no reference comments to compare with")
    return found


SAMPLE = r"""
/// \file
/// Nothing here is a declaration.
#pragma once

/// \brief A bar for
/// the test.
///
/// Details that are not the brief.
class KESTROPROGRESS_EXPORT Sample : public QProgressBar {
    Q_OBJECT
    /// \brief Milliseconds between
    /// steps of \a it, as #animated says.
    ///
    /// Default: 1.
    Q_PROPERTY(
        int interval READ interval WRITE setInterval NOTIFY intervalChanged)

public:
    /** \var red
        Not the next declaration's. */
    enum Colour { red };
    /// A sample with the colour \#ffffff. It is the second sentence.
    explicit Sample(QWidget* parent = nullptr);
    // A plain comment is no reference.
    int interval() const;
    /// #interval changed to \a value (also from a prototype).
    void intervalChanged(int value);
};
"""


def test_the_header_reader_takes_each_declarations_brief():
    assert header_briefs(SAMPLE) == {
        ("Sample", "functions", ""): "A bar for the test.",
        ("Sample", "properties", "interval"): "Milliseconds between steps of it, as animated says.",
        ("Sample", "functions", "__init__"): "A sample with the colour #ffffff.",
        ("Sample", "functions", "intervalChanged"):
            "interval changed to value (also from a prototype).",
    }


# ---- the Python side: what help() shows ----------------------------------------

def signature_and_text(doc, name):
    """A method's docstring as sip writes it: the Python signature, then the
    description."""
    assert doc, f"{name} has no docstring"
    signature, _, text = doc.partition("\n")
    assert signature.startswith(name + "("), f"{name}'s docstring opens with {signature!r}"
    return text


def description(qapp, cls, name):
    """The text a member describes itself with, without its signature: the
    class's own (its constructor's follows its signature in the class's
    docstring), a method's, or a signal's as a bar's bound signal gives it."""
    klass = CLASSES[cls]
    if name in ("", "__init__"):
        text, _, ctor = (klass.__doc__ or "").partition("\n\n" + cls + "(")
        if name == "":
            return text
        assert ctor, f"{cls} has no constructor's description"
        return ctor.partition("\n")[2]
    assert name in vars(klass), f"{cls}.{name} is not bound"
    # The class's own entry is sip's descriptor; reading it through the
    # class gives the method Python sees, with its docstring.
    member = getattr(klass, name)
    if type(vars(klass)[name]).__name__ == "pyqtSignal":
        made = KestroProgressWidget() if cls == "KestroBarWidget" else klass()
        return signature_and_text(getattr(made, name).__doc__, name)
    return signature_and_text(member.__doc__, name)


def first_paragraph(text):
    return " ".join(text.split("\n\n")[0].split())


def own_members(klass):
    """The names the class binds itself, as help() lists them."""
    # sip's method descriptors are not callable themselves; an enumeration
    # is a class of its own, not a member.
    return sorted(name for name, value in vars(klass).items()
                  if not name.startswith("_") and not isinstance(value, type))


@pytest.mark.parametrize("row", ROWS, ids=row_id)
def test_a_member_opens_with_the_headers_brief(qapp, briefs, row):
    cls, kind, name = row
    key = (cls, kind, name)
    assert key in briefs, f"{row_id(row)}: no reference comment in {TABLE[cls]['header']}"
    assert first_paragraph(description(qapp, cls, name)) == briefs[key]


@pytest.mark.parametrize("cls", CLASSES)
def test_every_member_the_class_binds_describes_itself(qapp, cls):
    klass = CLASSES[cls]
    for name in [""] + (["__init__"] if cls != "KestroBarWidget" else []) + own_members(klass):
        text = description(qapp, cls, name)
        assert first_paragraph(text), f"{cls}.{name or 'class'} has no description"


@pytest.mark.parametrize("cls", CLASSES)
def test_the_table_holds_every_bound_member(cls):
    # A member bound later but left out of the table would go unchecked
    # against the header. The event handlers are Qt's own members,
    # reimplemented: the headers do not describe them.
    row = TABLE[cls]
    listed = (set(row["properties"]) | set(row["functions"])) - {"", "__init__"}
    bound = {name for name in own_members(CLASSES[cls]) if not name.endswith("Event")}
    assert bound == listed


@pytest.mark.parametrize("cls", CLASSES)
def test_help_shows_the_descriptions(qapp, cls):
    klass = CLASSES[cls]
    shown = pydoc.plain(pydoc.render_doc(klass))
    lines = {line.strip().lstrip("|").strip() for line in shown.split("\n")}
    for name in ["", "__init__"] + [m for m in own_members(klass)
                                    if type(vars(klass)[m]).__name__ != "pyqtSignal"]:
        if name == "__init__" and cls == "KestroBarWidget":
            continue
        opening = description(qapp, cls, name).split("\n")[0]
        assert opening in lines, f"help({cls}) does not show {name or 'the class'}: {opening!r}"


def test_the_module_describes_itself():
    assert "KestroProgressWidget" in kestroprogress.__doc__
    assert "__version__" in kestroprogress.__doc__


# ---- the stubs ---------------------------------------------------------------

@pytest.fixture(scope="module")
def stubs():
    with open(STUBS, encoding="utf-8") as f:
        return ast.parse(f.read(), STUBS)


def stub_docs(tree):
    """{(class, member): docstring} from the stubs: a class's and a
    function's docstring, and the string after a signal's annotation."""
    found = {}
    for node in tree.body:
        if not isinstance(node, ast.ClassDef):
            continue
        found[(node.name, "")] = ast.get_docstring(node, clean=True)
        for item, after in zip(node.body, node.body[1:] + [None]):
            if isinstance(item, ast.FunctionDef):
                found[(node.name, item.name)] = ast.get_docstring(item, clean=True)
            elif isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
                text = None
                if isinstance(after, ast.Expr) and isinstance(after.value, ast.Constant):
                    text = after.value.value
                found[(node.name, item.target.id)] = text
    return found


@pytest.mark.parametrize("cls", CLASSES)
def test_the_stubs_carry_each_members_docstring(qapp, stubs, cls):
    found = stub_docs(stubs)
    klass = CLASSES[cls]
    names = [""] + (["__init__"] if cls != "KestroBarWidget" else []) + own_members(klass)
    for name in names:
        assert (cls, name) in found, f"{cls}.{name} is not in the stubs"
        expected = description(qapp, cls, name)
        assert found[(cls, name)] == expected, f"{cls}.{name or 'class'}"


def test_the_stubs_carry_the_modules_docstring(stubs):
    assert ast.get_docstring(stubs, clean=True) == kestroprogress.__doc__
