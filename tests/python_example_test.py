"""The Python example: started offscreen as a user starts it, and its window
driven in this process (the slider moves both bars, the copy runs its
dialog through to the end with one of the bars as the dialog's bar)."""

import os
import runpy
import subprocess
import sys
from types import SimpleNamespace

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QProgressDialog

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

EXAMPLE = os.path.join(os.environ["PD_SOURCE"], "examples", "python", "progress_window.py")
# What Qt's offscreen platform itself says on start.
QUIET = ("QStandardPaths: XDG_RUNTIME_DIR", "This plugin does not support")


def load_example():
    # The example's definitions, without running its main block.
    return SimpleNamespace(**runpy.run_path(EXAMPLE, run_name="progress_window"))


def test_the_example_starts_offscreen_and_quits_by_itself():
    run = subprocess.run(
        [sys.executable, EXAMPLE, "300"], capture_output=True, text=True, timeout=60
    )
    assert run.returncode == 0, run.stderr
    messages = [line for line in run.stderr.splitlines() if not line.startswith(QUIET)]
    assert messages == []


def test_the_slider_moves_both_bars(qtbot):
    window = load_example().ProgressWindow()
    qtbot.addWidget(window)
    window.show()
    assert isinstance(window.skinned, KestroProgressWidget)
    assert isinstance(window.striped, KestroAniProgressWidget)
    assert (window.skinned.value(), window.striped.value()) == (40, 40)
    window.slider.setValue(75)
    assert (window.skinned.value(), window.striped.value()) == (75, 75)
    assert window.skinned.text() == "75%"


def test_the_copy_dialog_shows_its_progress_in_a_bar(qtbot):
    window = load_example().ProgressWindow()
    qtbot.addWidget(window)
    window.show()
    qtbot.mouseClick(window.copy_button, Qt.MouseButton.LeftButton)
    dialog = window.findChild(QProgressDialog)
    bar = dialog.findChild(KestroAniProgressWidget)
    assert bar is not None and bar.animated()
    seen = []
    bar.valueChanged.connect(seen.append)
    qtbot.waitUntil(lambda: not window.timer.isActive(), timeout=10000)
    # Every file counted in the dialog's range; then the dialog resets its bar
    # and closes.
    assert seen == list(range(1, 21))
    assert (bar.minimum(), bar.maximum(), bar.value()) == (0, 20, -1)
    assert dialog.isHidden() and not dialog.wasCanceled()
