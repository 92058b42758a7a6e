"""The module's type stubs as mypy finds them: from the interpreter's own
path, as it finds PyQt6's, with no option telling it where they are. A
program that uses the bars rightly checks clean, and each wrong call in
another is reported on its line; so is the code pyuic6 writes for a form
holding the bars."""

import os
import re
import subprocess
import sys

import pytest

GOOD = """\
from PyQt6.QtGui import QColor, QPixmap
from PyQt6.QtWidgets import QApplication, QProgressBar, QWidget

import kestroprogress
from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

app = QApplication([])
window = QWidget()
bar = KestroProgressWidget(window)
bar.setFillStyle(KestroProgressWidget.FillStyle.psStretch)
bar.setImages(QPixmap(8, 4))
bar.setColor(QColor(1, 2, 3))
bar.setMargin(3)
bar.fillStyleChanged.connect(print)
busy = kestroprogress.KestroAniProgressWidget(parent=window)
busy.setPrototype(KestroAniProgressWidget())
busy.setRoundValue(busy.roundValue() + 1)
bars: list[QProgressBar] = [bar, busy]
style: KestroProgressWidget.FillStyle = bar.fillStyle()
margin: int = busy.margin()
shown: bool = bar.textShadow()
version: str = kestroprogress.__version__
"""

# Each wrong line, and the error code mypy gives it.
WRONG = [
    ("bar.setMargin('3')", "arg-type"),
    ("bar.setFillStyle(1)", "arg-type"),
    ("bar.setColor(None)", "arg-type"),
    ("bar.setPrototype(KestroAniProgressWidget())", "arg-type"),
    ("bar.setRoundValue(6)", "attr-defined"),
    ("KestroProgressWidget.FillStyle.psStrech", "attr-defined"),
    ("label: str = bar.margin()", "assignment"),
    ("KestroProgressWidget(7)", "arg-type"),
    ("release: int = kestroprogress.__version__", "assignment"),
]
BAD = (
    "import kestroprogress\n"
    "from kestroprogress import KestroAniProgressWidget, KestroProgressWidget\n"
    "bar = KestroProgressWidget()\n"
    + "".join(line + "\n" for line, _ in WRONG)
)
FIRST_WRONG_LINE = 4


@pytest.fixture(scope="module")
def cache(tmp_path_factory):
    return tmp_path_factory.mktemp("mypy_cache")


def mypy(cache, path):
    """mypy run as a user runs it: the interpreter's module, its defaults."""
    run = subprocess.run(
        [sys.executable, "-m", "mypy", "--cache-dir", str(cache), "--no-error-summary",
         "--show-error-codes", str(path)],
        capture_output=True, text=True, timeout=240, cwd=path.parent,
        env={k: v for k, v in os.environ.items() if k != "MYPYPATH"},
    )
    assert "Cannot find implementation or library stub" not in run.stdout, run.stdout
    return run


def test_the_right_program_checks_clean(cache, tmp_path):
    program = tmp_path / "good.py"
    program.write_text(GOOD)
    run = mypy(cache, program)
    assert run.returncode == 0, run.stdout + run.stderr
    assert run.stdout == ""


def test_each_wrong_call_is_reported_on_its_line(cache, tmp_path):
    program = tmp_path / "bad.py"
    program.write_text(BAD)
    run = mypy(cache, program)
    assert run.returncode == 1, run.stdout + run.stderr
    reported = {
        (int(line), code)
        for line, code in re.findall(r"^bad\.py:(\d+): error: .*\[([\w-]+)\]$", run.stdout, re.M)
    }
    expected = {(FIRST_WRONG_LINE + i, code) for i, (_, code) in enumerate(WRONG)}
    assert reported == expected, run.stdout


def test_a_revealed_type_is_the_modules_own(cache, tmp_path):
    # The stubs are read, not a stand-in that takes anything.
    program = tmp_path / "reveal.py"
    program.write_text(
        "from kestroprogress import KestroProgressWidget\n"
        "reveal_type(KestroProgressWidget().fillStyle())\n"
    )
    run = mypy(cache, program)
    assert 'Revealed type is "kestroprogress.KestroProgressWidget.FillStyle"' in run.stdout, (
        run.stdout
    )


def test_the_code_pyuic6_writes_for_the_form_checks_clean(cache, tmp_path):
    form = os.path.join(os.environ["PD_SOURCE"], "tests", "python_form.ui")
    pyuic = (
        "import runpy, sys\n"
        "from PyQt6 import uic\n"
        "uic.widgetPluginPath.append(sys.argv.pop(1))\n"
        "runpy.run_module('PyQt6.uic.pyuic', run_name='__main__', alter_sys=True)\n"
    )
    run = subprocess.run(
        [sys.executable, "-c", pyuic, os.environ["PD_PYTHON_UIC_PLUGIN_DIR"], form],
        capture_output=True, text=True, timeout=120,
    )
    assert run.returncode == 0, run.stderr
    program = tmp_path / "ui_transfer.py"
    program.write_text(run.stdout)
    checked = mypy(cache, program)
    assert checked.returncode == 0, checked.stdout + checked.stderr
