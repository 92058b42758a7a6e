"""Pictures at a higher density from Python: a QPixmap whose devicePixelRatio
is 2 is a picture of half its size. The picture's odd and even device rows
and columns have colours of their own, so a bar drawn from an enlarged 1x
picture, or from the 2x picture reduced, shows it in its pixels."""

import pytest
from PyQt6.QtGui import QColor, QImage, QPixmap

from kestroprogress import KestroAniProgressWidget, KestroProgressWidget

WIDTH, THICK, MARGIN = 12, 6, 3  # logical


def skin_at(x, y, ratio):
    """Device pixel (x, y) of the stacked images at ratio, as (r, g, b)."""
    cap, width, thick = MARGIN * ratio, WIDTH * ratio, THICK * ratio
    part = 40 if x < cap else 200 if x >= width - cap else 120
    half = 60 if y < thick else 180
    return (part + (x % 2) * 10, 8 * (y % thick), half + (y % 2) * 20)


def skin(ratio):
    image = QImage(WIDTH * ratio, 2 * THICK * ratio, QImage.Format.Format_RGB32)
    for y in range(image.height()):
        for x in range(image.width()):
            image.setPixel(x, y, QColor(*skin_at(x, y, ratio)).rgb())
    pixmap = QPixmap.fromImage(image)
    pixmap.setDevicePixelRatio(ratio)
    return pixmap


def bar_of(length, ratio=2):
    bar = KestroProgressWidget(textVisible=False)
    bar.setImages(skin(ratio))
    bar.setMargin(MARGIN)
    bar.setRange(0, 100)
    bar.setValue(0)
    bar.resize(length, THICK)
    return bar


def shot(bar, scale):
    size = bar.size() * scale
    image = QImage(size, QImage.Format.Format_ARGB32_Premultiplied)
    image.setDevicePixelRatio(scale)
    image.fill(0)
    bar.render(image)
    image = image.convertToFormat(QImage.Format.Format_RGB32)
    return image, [
        [QColor(image.pixel(x, y)).getRgb()[:3] for x in range(image.width())]
        for y in range(image.height())
    ]


def test_sizes_are_logical_and_the_pixmap_comes_back_as_given(qapp):
    one, two = KestroProgressWidget(), KestroProgressWidget()
    one.setImages(skin(1))
    two.setImages(skin(2))
    assert two.sizeHint() == one.sizeHint()
    assert two.images().devicePixelRatio() == 2
    assert (two.images().width(), two.images().height()) == (2 * WIDTH, 4 * THICK)
    ani1, ani2 = KestroAniProgressWidget(), KestroAniProgressWidget()
    ani1.setForeBitmap(skin(1))
    ani2.setForeBitmap(skin(2))
    assert ani2.sizeHint() == ani1.sizeHint()


def test_at_scale_two_every_device_pixel_is_the_pictures_own(qapp):
    image, pixels = shot(bar_of(WIDTH), 2)
    assert (image.width(), image.height()) == (2 * WIDTH, 2 * THICK)
    for y, row in enumerate(pixels):
        assert row == [skin_at(x, y, 2) for x in range(2 * WIDTH)], f"row {y}"


def test_at_scale_one_and_a_half_the_pixels_come_from_the_2x_picture(qapp):
    _, pixels = shot(bar_of(30), 1.5)
    own = {skin_at(x, y, 2) for x in range(2 * WIDTH) for y in range(2 * THICK)}
    for y, row in enumerate(pixels):
        for x, colour in enumerate(row):
            assert colour in own, f"device pixel {x},{y} is {colour}"
        # Both parities of the 2x columns show in the middle.
        assert {c[0] for c in row[5:-5]} == {120, 130}, f"row {y}"


def test_at_scale_one_the_caps_keep_their_columns(qapp):
    _, pixels = shot(bar_of(30), 1)
    for y, row in enumerate(pixels):
        reds = [c[0] for c in row]
        want = [45] * MARGIN + [125] * (30 - 2 * MARGIN) + [205] * MARGIN
        assert all(abs(r - w) <= 1 for r, w in zip(reds, want)), f"row {y}: {reds}"
