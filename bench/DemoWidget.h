// The demo's bar as a Qt widget, for the benchmarks that paint it: 350 x 20,
// 12-pixel caps, the caption following the fill, filled 118 pixels.
#pragma once

#include "bench/ProgressArt.h"

#include <KestroProgress/KestroProgressWidget.h>

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace bench {

// Times one QWidget::render of the demo's bar, given Images, into an image
// of density Scale.
inline void PaintDemoWidget(benchmark::State& State, const QPixmap& Images,
                            KestroProgressWidget::FillStyle Style, int Scale) {
    KestroProgressWidget bar;
    bar.resize(kBarWidth, kBarHeight);
    bar.setImages(Images);
    bar.setMargin(12);
    bar.setTextXOffset(5);
    bar.setFillStyle(Style);
    bar.setTextFollowsFill(true);
    QFont f("Segoe UI");
    f.setPixelSize(12);
    bar.setFont(f);
    // The range is the bar's width, so the fill is the demo's position.
    bar.setRange(0, kBarWidth);
    bar.setValue(kBarPosition);
    QImage image(kBarWidth * Scale, kBarHeight * Scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale);
    bar.render(&image);
    for (auto _ : State) {
        bar.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace bench
