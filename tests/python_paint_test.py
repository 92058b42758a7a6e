"""What the bars draw for a Python program, read from grab(): a skin made
here, whose caps, middles and halves each have their own colour, so a slice
put in the wrong place shows as a wrong colour in its column. The range is
the bar's width, so a value is a column; the caption is off."""

import pytest
from PyQt6.QtGui import QColor, QImage, QPainter, QPixmap

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

W, H, MARGIN, SKIN_W = 120, 10, 3, 12
TRACK = (QColor(200, 0, 0), QColor(150, 0, 0), QColor(100, 0, 0))  # left cap, middle, right cap
FILL = (QColor(0, 220, 0), QColor(0, 160, 0), QColor(0, 100, 220))
MAIN, BACK = QColor(0, 0, 250), QColor(90, 90, 90)


def three_slices(painter, top, colours):
    left, middle, right = colours
    painter.fillRect(0, top, MARGIN, H, left)
    painter.fillRect(MARGIN, top, SKIN_W - 2 * MARGIN, H, middle)
    painter.fillRect(SKIN_W - MARGIN, top, MARGIN, H, right)


def skin():
    image = QImage(SKIN_W, 2 * H, QImage.Format.Format_ARGB32_Premultiplied)
    painter = QPainter(image)
    three_slices(painter, 0, TRACK)
    three_slices(painter, H, FILL)
    painter.end()
    return QPixmap.fromImage(image)


def pattern(colour):
    pixmap = QPixmap(4, H)
    pixmap.fill(colour)
    return pixmap


def row(bar, y=H // 2):
    image = bar.grab().toImage().convertToFormat(QImage.Format.Format_RGB32)
    assert (image.width(), image.height()) == (W, H)
    return [QColor(image.pixel(x, y)).getRgb()[:3] for x in range(W)]


def sliced(x, start, end, colours):
    """The colour of column x of a three-slice picture laid over [start, end)."""
    left, middle, right = colours
    if x < start + MARGIN:
        return left
    if x >= end - MARGIN:
        return right
    return middle


def expected_row(style, value):
    colours = []
    for x in range(W):
        if x >= value:
            colour = sliced(x, 0, W, TRACK)
        elif style is KestroProgressWidget.FillStyle.psBitToBit:
            colour = sliced(x, 0, W, FILL)
        else:
            colour = sliced(x, 0, value, FILL)
        colours.append(colour.getRgb()[:3])
    return colours


def skinned_bar(**properties):
    bar = KestroProgressWidget(textVisible=False, **properties)
    bar.resize(W, H)
    bar.setRange(0, W)
    bar.setImages(skin())
    bar.setMargin(MARGIN)
    bar.setColor(QColor(255, 255, 255))
    return bar


BIT, STRETCH = KestroProgressWidget.FillStyle.psBitToBit, KestroProgressWidget.FillStyle.psStretch


@pytest.mark.parametrize(
    "style,value",
    [
        pytest.param(BIT, 0, id="bit_to_bit_empty"),
        pytest.param(BIT, 40, id="bit_to_bit_part"),
        pytest.param(BIT, W - MARGIN + 1, id="bit_to_bit_into_the_right_cap"),
        pytest.param(BIT, W, id="bit_to_bit_full"),
        pytest.param(STRETCH, 40, id="stretch_part"),
        pytest.param(STRETCH, W, id="stretch_full"),
    ],
)
def test_the_skin_is_laid_out_column_by_column(qapp, style, value):
    bar = skinned_bar(fillStyle=style)
    bar.setValue(value)
    assert row(bar) == expected_row(style, value)


def test_a_range_set_from_python_moves_the_split(qapp):
    # 150 in 100..200 is half of the bar.
    bar = skinned_bar()
    bar.setRange(100, 200)
    bar.setValue(150)
    assert row(bar) == expected_row(BIT, W // 2)


@pytest.mark.parametrize(
    "minimum,maximum,value,split",
    [
        pytest.param(0, W, 30, 30, id="a_column"),
        pytest.param(100, 200, 150, W // 2, id="half_of_an_offset_range"),
        pytest.param(0, 4, 1, W // 4, id="a_quarter"),
    ],
)
def test_the_patterns_split_at_the_values_share(qapp, minimum, maximum, value, split):
    bar = KestroAniProgressWidget(textVisible=False)
    bar.resize(W, H)
    bar.setMainBitmap(pattern(MAIN))
    bar.setBackBitmap(pattern(BACK))
    bar.setRange(minimum, maximum)
    bar.setValue(value)
    main, back = MAIN.getRgb()[:3], BACK.getRgb()[:3]
    assert row(bar) == [main] * split + [back] * (W - split)


def test_the_caption_is_drawn_only_while_visible(qapp):
    bar = skinned_bar()
    bar.setValue(W // 2)
    plain = bar.grab().toImage()
    bar.setTextVisible(True)
    captioned = bar.grab().toImage()
    assert captioned != plain
    bar.setTextVisible(False)
    assert bar.grab().toImage() == plain


class CountingBar(KestroProgressWidget):
    """A Python subclass that paints through the bar's own paintEvent."""

    def __init__(self, **properties):
        super().__init__(**properties)
        self.painted = 0

    def paintEvent(self, event):
        self.painted += 1
        super().paintEvent(event)


def test_a_python_subclass_paints_through_the_bars_own_paint_event(qapp):
    plain = skinned_bar()
    plain.setValue(40)
    sub = CountingBar(textVisible=False)
    sub.resize(W, H)
    sub.setRange(0, W)
    sub.setImages(skin())
    sub.setMargin(MARGIN)
    sub.setColor(QColor(255, 255, 255))
    sub.setValue(40)
    assert row(sub) == row(plain) == expected_row(BIT, 40)
    assert sub.painted >= 1
