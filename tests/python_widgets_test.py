"""Both bars as a PyQt6 program sees them: QProgressBars with every property
(its default, setter, reset, and the Qt property read by name), value and
range, the change signals delivered to Python callables, slots driven by
other widgets' signals, keyword arguments in the constructors and the
enumerations as Python enums."""

import enum
import os

import pytest
from PyQt6.QtCore import QObject
from PyQt6.QtGui import QColor, QImage, QPalette, QPixmap
from PyQt6.QtWidgets import QProgressBar, QSlider, QWidget

import kestroprogress
from kestroprogress import KestroBarWidget, KestroAniProgressWidget, KestroProgressWidget

BARS = [KestroProgressWidget, KestroAniProgressWidget]


def solid(width, height, colour):
    """A pixmap, made when the test runs: pixmaps need the application."""

    def make():
        pixmap = QPixmap(width, height)
        pixmap.fill(colour)
        return pixmap

    return make


def null():
    return QPixmap()


def made(value):
    return value() if callable(value) else value


def same_picture(a, b):
    if a.isNull() or b.isNull():
        return a.isNull() == b.isNull()
    fmt = QImage.Format.Format_ARGB32
    return a.toImage().convertToFormat(fmt) == b.toImage().convertToFormat(fmt)


def same(a, b):
    if isinstance(a, QPixmap) or isinstance(b, QPixmap):
        return isinstance(a, QPixmap) and isinstance(b, QPixmap) and same_picture(a, b)
    return type(a) is type(b) and a == b


# name, default, another value
SHARED = [
    ("animated", False, True),
    ("textShadow", False, True),
    ("textShadowColor", QColor(255, 255, 255), QColor(10, 20, 30)),
    ("textFollowsFill", False, True),
    ("textXOffset", 0, 7),
    ("margin", 0, 3),
    ("skin", "", "flat-dark"),
    ("builtInSkin", KestroBarWidget.BuiltInSkin.NoSkin, KestroBarWidget.BuiltInSkin.Slim),
]
PROGRESS = SHARED + [
    ("animInterval", 100, 25),
    ("images", null, solid(8, 4, QColor(255, 0, 0))),
    ("fillStyle", KestroProgressWidget.FillStyle.psBitToBit,
     KestroProgressWidget.FillStyle.psStretch),
    ("parentColor", True, False),
    # The background is the application's window colour until set.
    ("color", None, QColor(4, 5, 6)),
]
ANI = SHARED + [
    ("animInterval", 10, 40),
    ("mainBitmap", null, solid(4, 4, QColor(0, 0, 255))),
    ("backBitmap", null, solid(4, 4, QColor(128, 128, 128))),
    ("foreBitmap", null, solid(9, 9, QColor(255, 255, 255))),
    ("roundValue", 0, 6),
]
TABLES = {KestroProgressWidget: PROGRESS, KestroAniProgressWidget: ANI}


def rows():
    for cls, table in TABLES.items():
        for name, default, changed in table:
            yield pytest.param(cls, name, default, changed, id=f"{cls.__name__}-{name}")


def test_the_module_is_the_package_just_built():
    built = os.path.realpath(os.path.join(os.environ["PD_PYTHON_MODULE_DIR"], "kestroprogress"))
    assert os.path.dirname(os.path.realpath(kestroprogress.__file__)) == built
    assert [os.path.realpath(path) for path in kestroprogress.__path__] == [built]


@pytest.mark.parametrize("cls", BARS)
def test_a_bar_is_a_progress_bar(qapp, cls):
    bar = cls()
    assert isinstance(bar, QProgressBar)
    assert bar.metaObject().className() == cls.__name__
    assert bar.inherits("QProgressBar")
    assert isinstance(bar, kestroprogress.KestroBarWidget)


def test_the_shared_base_is_made_only_as_one_of_the_bars(qapp):
    with pytest.raises(TypeError):
        kestroprogress.KestroBarWidget()


@pytest.mark.parametrize("cls", BARS)
def test_every_property_has_a_row(qapp, cls):
    meta = cls.staticMetaObject
    first = QProgressBar.staticMetaObject.propertyCount()
    names = {meta.property(i).name() for i in range(first, meta.propertyCount())}
    assert names == {row[0] for row in TABLES[cls]}


@pytest.mark.parametrize("cls,name,default,changed", rows())
def test_property_default_setter_and_reset(qapp, cls, name, default, changed):
    bar = cls()
    if default is None:
        default = bar.palette().color(QPalette.ColorRole.Window)
    default, changed = made(default), made(changed)
    getter = getattr(bar, name)
    setter = getattr(bar, "set" + name[0].upper() + name[1:])
    reset = getattr(bar, "reset" + name[0].upper() + name[1:])

    assert same(getter(), default), getter()
    assert same(bar.property(name), default), bar.property(name)
    setter(changed)
    assert same(getter(), changed)
    assert same(bar.property(name), changed)
    reset()
    assert same(getter(), default)

    # The same through Qt's property system, as a form or a style sheet
    # would reach it.
    assert bar.setProperty(name, changed)
    assert same(getter(), changed)
    prop = bar.metaObject().property(bar.metaObject().indexOfProperty(name))
    assert prop.isResettable()
    assert prop.reset(bar)
    assert same(getter(), default)


@pytest.mark.parametrize("cls", BARS)
@pytest.mark.parametrize(
    "minimum,maximum,value,expected",
    [
        pytest.param(0, 100, 40, 40, id="inside"),
        pytest.param(-50, 50, -20, -20, id="negative"),
        pytest.param(10, 20, 30, 10, id="above_is_refused"),
        pytest.param(10, 20, 5, 10, id="below_is_refused"),
        pytest.param(0, 0, 0, 0, id="busy"),
    ],
)
def test_value_and_range(qapp, cls, minimum, maximum, value, expected):
    bar = cls()
    bar.setRange(minimum, maximum)
    bar.setValue(minimum)
    bar.setValue(value)
    assert (bar.minimum(), bar.maximum(), bar.value()) == (minimum, maximum, expected)


@pytest.mark.parametrize("cls", BARS)
def test_the_caption_is_the_formatted_share_of_the_range(qapp, cls):
    bar = cls()
    bar.setRange(100, 300)
    bar.setValue(150)
    assert bar.text() == "25%"
    bar.setFormat("%v of %m")
    assert bar.text() == "150 of 200"


SIGNALS = [
    # class, setter, value, signal, arguments the callable receives
    (KestroProgressWidget, "setValue", 42, "valueChanged", [42]),
    (KestroProgressWidget, "setAnimated", True, "animatedChanged", [True]),
    (KestroProgressWidget, "setTextShadow", True, "textShadowChanged", [True]),
    (KestroProgressWidget, "setTextShadowColor", QColor(1, 2, 3), "textShadowColorChanged",
     [QColor(1, 2, 3)]),
    (KestroProgressWidget, "setTextFollowsFill", True, "textFollowsFillChanged", [True]),
    (KestroProgressWidget, "setTextXOffset", 5, "textXOffsetChanged", [5]),
    (KestroProgressWidget, "setMargin", 4, "marginChanged", [4]),
    (KestroProgressWidget, "setAnimInterval", 33, "animIntervalChanged", [33]),
    (KestroProgressWidget, "setImages", solid(4, 4, QColor(9, 9, 9)), "imagesChanged", []),
    (KestroProgressWidget, "setFillStyle", KestroProgressWidget.FillStyle.psStretch,
     "fillStyleChanged", [KestroProgressWidget.FillStyle.psStretch]),
    (KestroProgressWidget, "setColor", QColor(7, 8, 9), "colorChanged", [QColor(7, 8, 9)]),
    (KestroProgressWidget, "setParentColor", False, "parentColorChanged", [False]),
    (KestroAniProgressWidget, "setValue", 42, "valueChanged", [42]),
    (KestroAniProgressWidget, "setMargin", 4, "marginChanged", [4]),
    (KestroAniProgressWidget, "setMainBitmap", solid(4, 4, QColor(9, 9, 9)),
     "mainBitmapChanged", []),
    (KestroAniProgressWidget, "setBackBitmap", solid(4, 4, QColor(9, 9, 9)),
     "backBitmapChanged", []),
    (KestroAniProgressWidget, "setForeBitmap", solid(4, 4, QColor(9, 9, 9)),
     "foreBitmapChanged", []),
    (KestroAniProgressWidget, "setRoundValue", 6, "roundValueChanged", [6]),
    (KestroProgressWidget, "setSkin", "capsule", "skinChanged", ["capsule"]),
    (KestroAniProgressWidget, "setSkin", "slim", "skinChanged", ["slim"]),
    (KestroProgressWidget, "setSkin", "flat-light", "builtInSkinChanged",
     [KestroBarWidget.BuiltInSkin.FlatLight]),
]


@pytest.mark.parametrize(
    "cls,setter,value,signal,arguments",
    [pytest.param(*row, id=f"{row[0].__name__}-{row[3]}") for row in SIGNALS],
)
def test_changes_reach_python_callables(qapp, cls, setter, value, signal, arguments):
    bar = cls()
    value = made(value)
    received = []
    getattr(bar, signal).connect(lambda *args: received.append(list(args)))
    getattr(bar, setter)(value)
    assert received == [arguments]
    # Setting what is already there is no change.
    getattr(bar, setter)(value)
    assert received == [arguments]


@pytest.mark.parametrize("cls", BARS)
def test_slots_follow_another_widgets_signals(qapp, cls):
    bar = cls()
    slider = QSlider()
    slider.setRange(0, 50)
    slider.valueChanged.connect(bar.setValue)
    slider.valueChanged.connect(bar.setMargin)
    slider.sliderPressed.connect(bar.resetMargin)
    slider.setValue(30)
    assert (bar.value(), bar.margin()) == (30, 30)
    slider.sliderPressed.emit()
    assert bar.margin() == 0


def test_constructors_take_properties_and_signals_as_keywords(qapp):
    parent = QWidget()
    seen = []
    bar = KestroProgressWidget(
        parent=parent,
        maximum=200,
        value=150,
        margin=6,
        fillStyle=KestroProgressWidget.FillStyle.psStretch,
        textVisible=False,
        valueChanged=seen.append,
    )
    assert bar.parent() is parent
    assert (bar.maximum(), bar.value(), bar.margin()) == (200, 150, 6)
    assert bar.fillStyle() is KestroProgressWidget.FillStyle.psStretch
    assert not bar.isTextVisible()
    bar.setValue(160)
    assert seen == [160]

    ani = KestroAniProgressWidget(parent, roundValue=4, animInterval=25)
    assert (ani.parent(), ani.roundValue(), ani.animInterval()) == (parent, 4, 25)
    with pytest.raises(TypeError, match="noSuchProperty"):
        KestroAniProgressWidget(noSuchProperty=1)


def test_fill_style_is_a_python_enum_with_the_components_names(qapp):
    style = KestroProgressWidget.FillStyle
    assert issubclass(style, enum.Enum)
    assert [(m.name, m.value) for m in style] == [("psBitToBit", 0), ("psStretch", 1)]
    # Qt knows the same names for the property.
    meta = KestroProgressWidget.staticMetaObject
    qt_enum = meta.property(meta.indexOfProperty("fillStyle")).enumerator()
    assert [qt_enum.key(i) for i in range(qt_enum.keyCount())] == ["psBitToBit", "psStretch"]
    bar = KestroProgressWidget()
    with pytest.raises(TypeError):
        bar.setFillStyle(1)
    bar.setFillStyle(style.psStretch)
    assert bar.property("fillStyle") is style.psStretch


@pytest.mark.parametrize("cls", BARS)
def test_the_prototype_link_takes_the_same_class_only(qapp, cls):
    other = KestroAniProgressWidget if cls is KestroProgressWidget else KestroProgressWidget
    bar, source = cls(), cls()
    assert bar.prototype() is None
    bar.setPrototype(source)
    assert bar.prototype() is source
    with pytest.raises(TypeError):
        bar.setPrototype(other())
    bar.setPrototype(None)
    assert bar.prototype() is None



def test_the_skin_names_are_the_libraries(qapp):
    assert KestroBarWidget.skinNames() == [
        "capsule", "slim", "flat-light", "flat-dark", "high-contrast"]
    assert KestroProgressWidget.skinNames() == KestroBarWidget.skinNames()
    assert [m.name for m in KestroBarWidget.BuiltInSkin] == [
        "NoSkin", "Capsule", "Slim", "FlatLight", "FlatDark", "HighContrast"]


@pytest.mark.parametrize("cls", BARS)
def test_an_unknown_skin_is_refused_and_pictures_take_the_skin_off(qapp, cls):
    bar = cls()
    bar.setSkin("flat-light")
    margin = bar.margin()
    bar.setSkin("no-such-skin")
    assert bar.skin() == "flat-light"
    assert bar.margin() == margin
    picture = solid(8, 4, QColor(255, 0, 0))()
    if cls is KestroProgressWidget:
        bar.setImages(picture)
    else:
        bar.setMainBitmap(picture)
    assert bar.skin() == ""
    assert bar.builtInSkin() is KestroBarWidget.BuiltInSkin.NoSkin


@pytest.mark.parametrize("cls", BARS)
def test_a_skin_is_painted_as_in_cpp(qapp, cls):
    # Wearing a skin, the bar is no longer the palette's skin.
    bar, plain = cls(), cls()
    for b in (bar, plain):
        b.resize(120, 20)
        b.setValue(50)
    bar.setSkin("high-contrast")
    plain.setMargin(bar.margin())
    assert bar.grab().toImage() != plain.grab().toImage()
    assert bar.sizeHint().height() == max(18, bar.fontMetrics().height())
