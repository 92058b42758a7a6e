/*
 * Builds a fixed-size window of stock Qt widgets at hard-coded positions and returns it without
 * showing it. Each widget has the window or one of its group boxes as parent, so the caller owns
 * the window alone and deleting it frees the rest.
 */
#include "bench/QtReferenceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>

namespace {

QProgressBar* Bar(QWidget* parent, int x, int y, int h, bool busy) {
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(x, y, 350, h);
    if (busy) {
        // An empty range, minimum equal to maximum, is what puts QProgressBar into its busy state;
        // no value is set then.
        bar->setRange(0, 0);
    } else {
        bar->setRange(0, 350);
        bar->setValue(118);
    }
    bar->setTextVisible(true);
    return bar;
}

} // namespace

QWidget* BuildQtReferenceWindow(bool busy) {
    auto* w = new QWidget;
    w->setWindowTitle("Qt reference window");
    w->setFixedSize(394, 217);
    auto* label = new QLabel("Text alignment:", w);
    label->setGeometry(112, 190, 72, 13);
    auto* track = new QSlider(Qt::Horizontal, w);
    track->setGeometry(120, 160, 261, 22);
    track->setRange(0, 350);
    track->setValue(118);
    auto* show = new QCheckBox("ShowText", w);
    show->setGeometry(16, 178, 73, 17);
    show->setChecked(true);
    auto* g1 = new QGroupBox("TKestroProgress", w);
    g1->setGeometry(8, 8, 377, 83);
    Bar(g1, 13, 48, 20, busy);
    Bar(g1, 13, 20, 20, busy);
    auto* combo = new QComboBox(w);
    combo->setGeometry(191, 187, 97, 21);
    combo->addItems({"Left", "Right", "Center", "Position"});
    combo->setCurrentIndex(3);
    auto* g2 = new QGroupBox("TKestroAniProgress", w);
    g2->setGeometry(8, 104, 377, 50);
    // This bar comes last in child order, which the start-up benchmark relies on when it waits for
    // the last bar found.
    Bar(g2, 12, 19, 17, busy);
    auto* animated = new QCheckBox("Animated", w);
    animated->setGeometry(16, 162, 81, 17);
    auto* shadow = new QCheckBox("TextShadow", w);
    shadow->setGeometry(16, 194, 89, 17);
    return w;
}
