"""tools/qt_tagfile.py: Qt's public classes, read from a crafted include
folder, become compounds of a Doxygen tag file that link to
doc.qt.io/qt-6/<class in lower case>.html; forward declarations, module
headers and Qt's internal modules do not."""

import os
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

import pytest

SCRIPT = pathlib.Path(os.environ.get("PD_SOURCE", pathlib.Path(__file__).parents[1])) / "tools/qt_tagfile.py"

# (module, class header, the header it includes, that header's text)
HEADERS = [
    ("QtWidgets", "QProgressBar", "qprogressbar.h", """class QPaintEvent;
class Q_WIDGETS_EXPORT QProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit QProgressBar(QWidget *parent = nullptr);
    int value() const;
public Q_SLOTS:
    void setValue(int value);
Q_SIGNALS:
    void valueChanged(int value);
protected:
    void paintEvent(QPaintEvent *) override;
private:
    Q_DISABLE_COPY(QProgressBar)
    void privateHelper();
};
"""),
    ("QtWidgets", "QStyleOptionProgressBar", "qstyleoption.h",
     "class QStyleOptionProgressBar;\n"
     "class Q_WIDGETS_EXPORT QStyleOptionProgressBar : public QStyleOption\n{\n"),
    # Named in a header but only declared there: no page of its own.
    ("QtWidgets", "QForwardOnly", "qforwardonly.h", "class QForwardOnly;\n"),
    # A class header pointing at a header that is not installed.
    ("QtWidgets", "QMissing", "qmissing.h", None),
    ("QtCore", "QPointF", "qpoint.h", "class QPointF\n{\npublic:\n"),
    ("QtGui", "QColor", "qcolor.h", "class Q_GUI_EXPORT QColor\n{\n"),
    # Qt's internals: a module without a reference.
    ("QtQmlDom", "QQmlDomItem", "qqmldomitem.h", "class QQmlDomItem\n{\n"),
]


def write_include_dir(root: pathlib.Path, filler: int = 0):
    for module, name, header, text in HEADERS:
        folder = root / module
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(f'#include "{header}"\n')
        if text is not None:
            (folder / header).write_text(text)
    # The module header and a private header are not classes.
    (root / "QtWidgets" / "QtWidgets").write_text('#include "qtwidgetsglobal.h"\n')
    (root / "QtWidgets" / "qtwidgetsglobal.h").write_text("class QtWidgets\n{\n")
    # Enough classes for the script to take the folder for Qt's.
    for i in range(filler):
        name = f"QFiller{i}"
        (root / "QtCore" / name).write_text(f'#include "qfiller{i}.h"\n')
        (root / "QtCore" / f"qfiller{i}.h").write_text(f"class Q_CORE_EXPORT {name} {{\n")


def run(include_dir, out):
    return subprocess.run([sys.executable, str(SCRIPT), str(out), "--include-dir", str(include_dir)],
                          capture_output=True, text=True)


def compounds(tagfile):
    root = ET.parse(tagfile).getroot()
    return {(c.get("kind"), c.findtext("name")): c.findtext("filename") for c in root}


def test_public_classes_link_to_their_pages(tmp_path):
    write_include_dir(tmp_path / "include", filler=100)
    result = run(tmp_path / "include", tmp_path / "qt.tags")
    assert result.returncode == 0, result.stderr
    found = compounds(tmp_path / "qt.tags")
    assert found[("class", "QProgressBar")] == "qprogressbar.html"
    assert found[("class", "QStyleOptionProgressBar")] == "qstyleoptionprogressbar.html"
    assert found[("class", "QPointF")] == "qpointf.html"
    assert found[("class", "QColor")] == "qcolor.html"
    assert found[("namespace", "Qt")] == "qt.html"


def test_public_members_link_to_their_anchors(tmp_path):
    write_include_dir(tmp_path / "include", filler=100)
    assert run(tmp_path / "include", tmp_path / "qt.tags").returncode == 0
    root = ET.parse(tmp_path / "qt.tags").getroot()
    bar = next(c for c in root if c.findtext("name") == "QProgressBar")
    members = {(m.get("kind"), m.findtext("name")): (m.findtext("anchorfile"), m.findtext("anchor"))
               for m in bar.findall("member")}
    assert members[("property", "value")] == ("qprogressbar.html", "value-prop")
    for function in ("QProgressBar", "value", "setValue", "valueChanged"):
        assert members[("function", function)] == ("qprogressbar.html", function)
    # Protected and private members are not a program's to call.
    names = {name for _kind, name in members}
    assert not names & {"paintEvent", "privateHelper", "Q_DISABLE_COPY"}, names


@pytest.mark.parametrize("name", ["QForwardOnly", "QMissing", "QQmlDomItem", "QtWidgets"])
def test_no_page_no_compound(tmp_path, name):
    write_include_dir(tmp_path / "include", filler=100)
    assert run(tmp_path / "include", tmp_path / "qt.tags").returncode == 0
    names = {n for _kind, n in compounds(tmp_path / "qt.tags")}
    assert name not in names


def test_a_folder_without_qt_fails(tmp_path):
    write_include_dir(tmp_path / "include")
    result = run(tmp_path / "include", tmp_path / "qt.tags")
    assert result.returncode == 1
    assert "only 4 classes" in result.stderr
