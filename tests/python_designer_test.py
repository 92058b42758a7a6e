"""A Designer form holding both bars, saved with the documented headers, as a
PyQt6 program builds it: uic.loadUi makes it at run time and pyuic6 writes
its code, both through the uic plugin of the module. Each way, every
property that C++ uic applies to a bar reaches the bar, read back from the
bar itself; C++ uic, run on the same form, says which properties those are.
The form's pictures are made here, each of its own colour."""

import os
import re
import shutil
import subprocess
import sys

import pytest
from PyQt6 import uic
from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor, QImage, QPixmap
from PyQt6.QtWidgets import QWidget
from PyQt6.uic import objcreator

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

FORM = os.path.join(os.environ["PD_SOURCE"], "tests", "python_form.ui")
PLUGINS = os.environ["PD_PYTHON_UIC_PLUGIN_DIR"]
CPP_UIC = os.environ["PD_QT_UIC"]
BARS = {"copyBar": KestroProgressWidget, "unpackBar": KestroAniProgressWidget}
PICTURES = {"skin.png": QColor(200, 10, 10), "stripes.png": QColor(10, 10, 200)}
FillStyle = KestroProgressWidget.FillStyle

# pyuic6 is `python3 -m PyQt6.uic.pyuic`; this runs it so, with the build's
# plugin on uic's search path as an installed one is in uic's own folder.
PYUIC = """
import runpy, sys
from PyQt6 import uic
uic.widgetPluginPath.append(sys.argv.pop(1))
runpy.run_module("PyQt6.uic.pyuic", run_name="__main__", alter_sys=True)
"""


def picture(name):
    return lambda: solid(PICTURES[name])


def solid(colour):
    pixmap = QPixmap(3, 2)
    pixmap.fill(colour)
    return pixmap


# bar, property, the value the form gives it
ROWS = [
    ("copyBar", "maximum", 200),
    ("copyBar", "value", 75),
    ("copyBar", "alignment", Qt.AlignmentFlag.AlignRight | Qt.AlignmentFlag.AlignVCenter),
    ("copyBar", "format", "%v of %m"),
    ("copyBar", "animated", True),
    ("copyBar", "textShadow", True),
    ("copyBar", "textShadowColor", QColor(10, 20, 30)),
    ("copyBar", "textXOffset", 5),
    ("copyBar", "margin", 4),
    ("copyBar", "animInterval", 40),
    ("copyBar", "images", picture("skin.png")),
    ("copyBar", "fillStyle", FillStyle.psStretch),
    ("copyBar", "color", QColor(1, 2, 3)),
    ("copyBar", "parentColor", False),
    ("unpackBar", "value", 30),
    ("unpackBar", "textVisible", False),
    ("unpackBar", "format", "%p% unpacked"),
    ("unpackBar", "textFollowsFill", True),
    ("unpackBar", "margin", 3),
    ("unpackBar", "mainBitmap", picture("stripes.png")),
    ("unpackBar", "roundValue", 6),
]


def same(a, b):
    if isinstance(a, QPixmap) or isinstance(b, QPixmap):
        if not (isinstance(a, QPixmap) and isinstance(b, QPixmap)) or a.isNull() or b.isNull():
            return False
        fmt = QImage.Format.Format_ARGB32
        return a.toImage().convertToFormat(fmt) == b.toImage().convertToFormat(fmt)
    return type(a) is type(b) and a == b


@pytest.fixture(scope="module")
def form_dir(qapp, tmp_path_factory):
    folder = tmp_path_factory.mktemp("form")
    shutil.copy(FORM, folder)
    for name, colour in PICTURES.items():
        assert solid(colour).save(str(folder / name))
    return folder


def pyuic6(form):
    run = subprocess.run(
        [sys.executable, "-c", PYUIC, PLUGINS, str(form)],
        capture_output=True, text=True, timeout=120,
    )
    assert run.returncode == 0, run.stderr
    return run.stdout


@pytest.fixture(scope="module")
def generated(form_dir):
    # pyuic6 writes the pictures' paths as found from the form's folder.
    return pyuic6(form_dir / "python_form.ui")


@pytest.fixture
def plugin(monkeypatch):
    # uic reads its search path each time it starts on a form.
    monkeypatch.setattr(objcreator, "widgetPluginPath", objcreator.widgetPluginPath + [PLUGINS])


def build_with(how, form, generated=None):
    """The form's objects by name; the form's widget is kept with them, as
    it owns them."""
    if how == "loadUi":
        return uic.loadUi(str(form))
    namespace = {}
    exec(compile(generated, "generated_form.py", "exec"), namespace)
    ui = namespace["Ui_Transfer"]()
    ui.form = QWidget()
    ui.setupUi(ui.form)
    return ui


HOWS = ["loadUi", "pyuic6"]


@pytest.fixture(params=HOWS)
def built(request, plugin, form_dir):
    code = request.getfixturevalue("generated") if request.param == "pyuic6" else None
    return build_with(request.param, form_dir / "python_form.ui", code)


def test_the_bars_are_the_modules_classes(built):
    for name, cls in BARS.items():
        assert type(getattr(built, name)) is cls


@pytest.mark.parametrize("how", HOWS)
@pytest.mark.parametrize("bar,name,expected", ROWS, ids=[f"{b}-{n}" for b, n, _ in ROWS])
def test_every_property_the_form_sets_reaches_the_bar(
    request, plugin, form_dir, how, bar, name, expected
):
    code = request.getfixturevalue("generated") if how == "pyuic6" else None
    form = build_with(how, form_dir / "python_form.ui", code)
    expected = expected() if callable(expected) else expected
    # A value a fresh bar already has would not show a dropped property.
    assert not same(BARS[bar]().property(name), expected)
    got = getattr(form, bar).property(name)
    assert same(got, expected), got


def test_the_rows_are_every_property_cpp_uic_applies_to_the_bars():
    run = subprocess.run([CPP_UIC, FORM], capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    applied = {
        (bar, setter[0].lower() + setter[1:])
        for bar, setter in re.findall(r"\b(copyBar|unpackBar)->set(\w+)\(", run.stdout)
        if setter != "ObjectName"
    }
    assert ("copyBar", "margin") in applied
    assert applied == {(bar, name) for bar, name, _ in ROWS}


def test_the_form_around_the_bars_is_built_as_before(built):
    # The bars' margin is theirs alone: the layout's still comes from its own
    # properties, and the rest of the form is untouched.
    assert built.layout.contentsMargins().left() == 7
    assert built.label.text() == "Copying"


def test_pyuic6_code_imports_the_module_rather_than_the_header(generated):
    assert re.search(r"^import kestroprogress$", generated, re.M)
    assert "from KestroProgress" not in generated


ENUM_FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="KestroProgressWidget" name="bar">
     <property name="fillStyle">
      <enum>{}</enum>
     </property>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>KestroProgressWidget</class>
   <extends>QProgressBar</extends>
   <header location="global">KestroProgress/KestroProgressWidget.h</header>
  </customwidget>
 </customwidgets>
</ui>
"""
ENUMS = [
    # as Designer writes them: scoped by the class, as C++ names them
    ("KestroProgressWidget::psStretch", FillStyle.psStretch),
    ("KestroProgressWidget::psBitToBit", FillStyle.psBitToBit),
    # fully scoped, as a hand-written form may
    ("KestroProgressWidget::FillStyle::psStretch", FillStyle.psStretch),
]


@pytest.mark.parametrize("how", HOWS)
@pytest.mark.parametrize("text,expected", ENUMS, ids=[text for text, _ in ENUMS])
def test_an_enumeration_value_as_designer_writes_it(qapp, plugin, tmp_path, how, text, expected):
    form = tmp_path / "enum.ui"
    form.write_text(ENUM_FORM.format(text))
    code = pyuic6(form).replace("Ui_Form", "Ui_Transfer") if how == "pyuic6" else None
    built = build_with(how, form, code)
    assert built.bar.fillStyle() is expected


PLAIN_FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Plain</class>
 <widget class="QWidget" name="Plain">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="QProgressBar" name="bar">
     <property name="value">
      <number>40</number>
     </property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
"""
LOAD_PLAIN = """
import sys
from PyQt6 import uic
from PyQt6.QtWidgets import QApplication
app = QApplication([])
uic.widgetPluginPath.append(sys.argv[1])
form = uic.loadUi(sys.argv[2])
assert form.bar.value() == 40
"""


@pytest.mark.parametrize(
    "module",
    [
        pytest.param(None, id="not-installed"),
        pytest.param("raise RuntimeError('built for another sip')", id="fails-to-load"),
    ],
)
def test_a_module_that_does_not_load_leaves_other_forms_alone(tmp_path, module):
    # uic runs every plugin in its folder for every form, ours included.
    modules = tmp_path / "modules"
    (modules / "kestroprogress").mkdir(parents=True)
    if module is not None:
        (modules / "kestroprogress" / "__init__.py").write_text(module + "\n")
    form = tmp_path / "plain.ui"
    form.write_text(PLAIN_FORM)
    env = dict(os.environ, PYTHONPATH=str(modules))
    for how in [[sys.executable, "-c", LOAD_PLAIN, PLUGINS, str(form)],
                [sys.executable, "-c", PYUIC, PLUGINS, str(form)]]:
        run = subprocess.run(how, capture_output=True, text=True, timeout=120, env=env)
        assert run.returncode == 0, run.stderr


SKIN_FORM = os.path.join(os.environ["PD_SOURCE"], "tests", "data", "widgets_skin_form.ui")


@pytest.mark.parametrize("how", HOWS)
@pytest.mark.parametrize("scope", ["KestroBarWidget::", "KestroBarWidget::BuiltInSkin::"],
                         ids=["by-class", "fully-scoped"])
def test_a_built_in_skin_as_designer_writes_it(qapp, plugin, tmp_path, how, scope):
    # The enumeration is scoped by the class that declares it, the bars'
    # common base, as Designer writes it and C++ uic compiles it (newer
    # Designers name the enumeration too).
    form = tmp_path / "skins.ui"
    with open(SKIN_FORM) as original:
        form.write_text(original.read().replace("KestroBarWidget::", scope))
    code = pyuic6(form).replace("Ui_Skins", "Ui_Transfer") if how == "pyuic6" else None
    built = build_with(how, form, code)
    assert built.copyBar.skin() == "flat-dark"
    assert built.unpackBar.skin() == "high-contrast"
    assert built.copyBar.margin() == 6
