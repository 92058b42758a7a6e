"""Who deletes a bar made in Python. A bar given to a parent, a layout or a
progress dialog belongs to it: dropping Python's reference and collecting
leaves it alive and working. A bar whose parent is deleted first is deleted
with it, and Python sees that instead of using freed memory. A bar no one
else holds is deleted with its last Python reference."""

import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QEvent, QObject
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QProgressDialog, QWidget

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

BARS = [KestroProgressWidget, KestroAniProgressWidget]


def watch(bar):
    """A child of the bar, made in Python, so that sip sees its C++ delete:
    it goes when the bar goes."""
    return QObject(bar)


def collect():
    for _ in range(3):
        gc.collect()
    QApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)


def by_constructor(owner, cls):
    cls(owner)


def by_layout(owner, cls):
    QHBoxLayout(owner).addWidget(cls())


def by_set_parent(owner, cls):
    cls().setParent(owner)


def by_dialog(owner, cls):
    dialog = QProgressDialog("Copying", "Cancel", 0, 100, owner)
    dialog.setBar(cls())


GIVERS = [by_constructor, by_layout, by_set_parent, by_dialog]


@pytest.mark.parametrize("cls", BARS)
@pytest.mark.parametrize("give", GIVERS, ids=lambda f: f.__name__)
def test_a_bar_given_away_outlives_its_python_reference(qapp, cls, give):
    owner = QWidget()
    give(owner, cls)
    collect()
    (bar,) = owner.findChildren(cls)
    assert not sip.isdeleted(bar)
    bar.setValue(bar.maximum())
    assert bar.text() == "100%"
    owner.resize(200, 60)
    assert not owner.grab().isNull()
    # The owner, going, takes the bar with it.
    probe = watch(bar)
    del bar
    owner.deleteLater()
    del owner
    collect()
    assert sip.isdeleted(probe)


def delete_now(parent):
    sip.delete(parent)


def delete_later(parent):
    parent.deleteLater()
    QApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)


@pytest.mark.parametrize("cls", BARS)
@pytest.mark.parametrize("kill", [delete_now, delete_later], ids=lambda f: f.__name__)
def test_a_bar_whose_parent_dies_is_not_used_after_it(qapp, cls, kill):
    parent = QWidget()
    bar = cls(parent)
    probe = watch(bar)
    kill(parent)
    assert sip.isdeleted(probe)
    assert sip.isdeleted(bar)
    with pytest.raises(RuntimeError):
        bar.setValue(1)
    del bar
    collect()


@pytest.mark.parametrize("cls", BARS)
def test_a_bar_dropped_by_its_parent_belongs_to_python_again(qapp, cls):
    parent = QWidget()
    bar = cls(parent)
    bar.setParent(None)
    del parent
    collect()
    assert not sip.isdeleted(bar)
    probe = watch(bar)
    del bar
    collect()
    assert sip.isdeleted(probe)


@pytest.mark.parametrize("cls", BARS)
def test_an_unowned_bar_goes_with_its_last_reference(qapp, cls):
    bar = cls()
    probe = watch(bar)
    del bar
    collect()
    assert sip.isdeleted(probe)


@pytest.mark.parametrize("cls", BARS)
def test_a_prototype_is_kept_while_a_bar_paints_from_it(qapp, cls):
    bar = cls()
    bar.setPrototype(cls())
    collect()
    source = bar.prototype()
    assert source is not None and not sip.isdeleted(source)
    bar.resize(100, 20)
    assert not bar.grab().isNull()
    # Deleted from C++, the prototype is cleared, not left dangling.
    sip.delete(source)
    assert bar.prototype() is None
    assert not bar.grab().isNull()
