#!/usr/bin/env python3
"""Both KestroProgress bars in a PyQt6 window: a slider drives them, and a
button runs a QProgressDialog that shows its progress in a third one.

    python3 progress_window.py          # until the window is closed
    python3 progress_window.py 300      # quits on its own after 300 ms
"""

import sys

from PyQt6.QtCore import Qt, QTimer
from PyQt6.QtWidgets import (
    QApplication,
    QCheckBox,
    QFormLayout,
    QProgressDialog,
    QPushButton,
    QSlider,
    QVBoxLayout,
    QWidget,
)

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget


class ProgressWindow(QWidget):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.setWindowTitle("KestroProgress from Python")

        self.slider = QSlider(Qt.Orientation.Horizontal, minimum=0, maximum=100)
        # Without pictures each bar draws a skin of its own in the palette's
        # colours; setImages() and setMainBitmap() give them yours.
        self.skinned = KestroProgressWidget(
            self, fillStyle=KestroProgressWidget.FillStyle.psStretch, margin=4
        )
        self.striped = KestroAniProgressWidget(self, roundValue=6, textFollowsFill=True)
        for bar in (self.skinned, self.striped):
            bar.setRange(self.slider.minimum(), self.slider.maximum())
            self.slider.valueChanged.connect(bar.setValue)

        animated = QCheckBox("Animated")
        animated.toggled.connect(self.skinned.setAnimated)
        animated.toggled.connect(self.striped.setAnimated)
        self.copy_button = QPushButton("Copy...", clicked=self.copy)

        form = QFormLayout()
        form.addRow("Skinned", self.skinned)
        form.addRow("Striped", self.striped)
        layout = QVBoxLayout(self)
        layout.addWidget(self.slider)
        layout.addLayout(form)
        layout.addWidget(animated)
        layout.addWidget(self.copy_button)
        self.slider.setValue(40)

    def copy(self):
        """A pretend copy of 20 files, a file every 50 ms, with a striped
        bar in the progress dialog."""
        self.dialog = QProgressDialog("Copying files...", "Cancel", 0, 0, self)
        self.dialog.setWindowTitle("Copy")
        self.dialog.setBar(KestroAniProgressWidget(animated=True))  # the dialog owns it
        self.dialog.setRange(0, 20)  # the range is the bar's, so set after setBar()
        self.dialog.setMinimumDuration(0)
        self.copied = 0
        self.dialog.setValue(self.copied)
        self.timer = QTimer(self, interval=50)
        self.timer.timeout.connect(self.copy_one)
        self.dialog.canceled.connect(self.timer.stop)
        self.timer.start()

    def copy_one(self):
        # The dialog resets itself at its maximum, so the count is kept here.
        self.copied += 1
        if self.copied >= self.dialog.maximum():
            self.timer.stop()
        self.dialog.setValue(self.copied)


def main(argv):
    app = QApplication(argv)
    window = ProgressWindow()
    window.show()
    if len(argv) > 1:
        QTimer.singleShot(int(argv[1]), app.quit)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
