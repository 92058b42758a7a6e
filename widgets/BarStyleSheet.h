// How the bars meet Qt style sheets. Under a sheet a bar without pictures is
// drawn by Qt's own QProgressBar painting, so it follows the sheet exactly as
// a QProgressBar does (track, chunk, border, radius, caption); a bar with
// pictures keeps them and takes from the sheet only the caption's colour and
// font (the font reaches it as the widget's font). The two never mix.
#pragma once

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace kestro {

// A style sheet is in effect on the widget: its own, a parent's or the
// application's (Qt marks each widget it styles).
inline bool UnderStyleSheet(const QWidget& Widget) {
    return Widget.testAttribute(Qt::WA_StyleSheet);
}

// The colours a bar with pictures draws with: under a sheet, those it has
// without one (the parent's, which the sheet's background leaves alone),
// with the sheet's caption colour.
inline QPalette PicturePalette(const QWidget& Widget) {
    if (!UnderStyleSheet(Widget)) return Widget.palette();
    const QWidget* parent = Widget.isWindow() ? nullptr : Widget.parentWidget();
    QPalette palette = parent ? parent->palette() : QApplication::palette(&Widget);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText,
                         Widget.palette().color(group, QPalette::WindowText));
    return palette;
}

} // namespace kestro
