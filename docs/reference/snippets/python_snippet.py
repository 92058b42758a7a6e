"""The Python snippets of the reference; the docs tests run this file with
Debian's interpreter against the module in the build:

    python_snippet.py SNIPPETS_DIR FORM.ui
"""

import os
import sys

from PyQt6.QtWidgets import QApplication, QProgressBar, QWidget

form_path = os.path.abspath(sys.argv[2])
os.chdir(sys.argv[1])  # where the snippets' pictures are
app = QApplication([])
parent = QWidget()

# [bar]
from PyQt6.QtGui import QPixmap
from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

# Properties as keyword arguments; enumerations under their type's name.
bar = KestroProgressWidget(parent, maximum=200, margin=6,
                           fillStyle=KestroProgressWidget.FillStyle.psStretch)
bar.setImages(QPixmap("skin.png"))  # track above, fill below
bar.valueChanged.connect(print)
bar.setValue(50)  # prints 50; bar.text() is "25%"

striped = KestroAniProgressWidget(parent, roundValue=6, textFollowsFill=True)
look = KestroAniProgressWidget()  # pictures that many bars share
striped.setPrototype(look)  # Python keeps look alive as long as striped
# [bar]

# [form]
import kestroprogress
from PyQt6 import uic

# A form promotes the bars with their C++ headers (KestroProgress/
# KestroProgressWidget.h); uic imports each promoted class from the module the
# header names, KestroProgress.KestroProgressWidget. Both names lead to the
# Python module:
for header in ("KestroProgress", "KestroProgress.KestroProgressWidget",
               "KestroProgress.KestroAniProgressWidget"):
    sys.modules.setdefault(header, kestroprogress)

window = uic.loadUi(form_path)  # or a class from uic.loadUiType(), or pyuic6's code
# [form]

assert isinstance(bar, QProgressBar) and bar.text() == "25%", bar.text()
assert not bar.images().isNull(), "skin.png was not read"
assert striped.prototype() is look
bars = window.findChildren(KestroProgressWidget) + window.findChildren(KestroAniProgressWidget)
assert len(bars) == 2, bars
# The form's own settings still apply to the promoted bars.
assert all(b.maximum() > 0 for b in bars), [b.maximum() for b in bars]
# pyuic6's code for the same form imports the same names.
import importlib
import subprocess
import tempfile

with tempfile.TemporaryDirectory() as generated:
    subprocess.run(["pyuic6", form_path, "-o", generated + "/ui_transfer.py"], check=True)
    sys.path.insert(0, generated)
    compiled = QWidget()
    importlib.import_module("ui_transfer").Ui_TransferWindow().setupUi(compiled)
assert len(compiled.findChildren(KestroProgressWidget)) == 1
print("snippet: ok", [type(b).__name__ for b in bars])
