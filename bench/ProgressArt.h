// The bar the TKestroProgress benchmarks paint (the demo's size, skin and
// settings), the target it is painted onto, and Qt's Fusion bar beside it.
#pragma once

#include "controls/KestroProgress.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"

#include <QImage>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace bench {

inline constexpr int kBarWidth = 350;
inline constexpr int kBarHeight = 20;
inline constexpr int kBarPosition = 118;

// 28 x 40, premultiplied: a grey track over a blue fill, translucent rims.
inline std::unique_ptr<vcl::TBitmap> ProgressImages() {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(28, 40);
    for (int y = 0; y < 40; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < 28; ++x, p += 4) {
            const bool rim = x < 2 || x > 25 || y % 20 < 2 || y % 20 > 17;
            const int a = rim ? 128 : 255;
            const int r = y < 20 ? 200 : 40, g = y < 20 ? 200 : 110, bl = y < 20 ? 205 : 220;
            p[0] = static_cast<std::uint8_t>(bl * a / 255);
            p[1] = static_cast<std::uint8_t>(g * a / 255);
            p[2] = static_cast<std::uint8_t>(r * a / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return b;
}

// The demo's bar: caption at the position, 12-pixel margin.
inline std::unique_ptr<TKestroProgress> DemoBar(TKestroProgress::EProgressStyle Style) {
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, kBarWidth, kBarHeight);
    bar->SetColor(vcl::clBtnFace);
    bar->SetImages(ProgressImages().get());
    bar->SetMargin(12);
    bar->SetTextXOffset(5);
    bar->SetStyle(Style);
    bar->SetTextAlignment(TKestroProgress::ptaPosition);
    bar->Font()->SetName("Segoe UI");
    bar->Font()->SetHeight(-12);
    bar->SetPosition(kBarPosition);
    return bar;
}

// A 32-bit bitmap of the bar's size in device pixels at Scale, its DC
// mapping logical units to them.
struct Target {
    vcl::TBitmap Bitmap;
    win::HDC DC = nullptr;
    explicit Target(int Scale) {
        Bitmap.SetPixelFormat(vcl::pf32bit);
        Bitmap.SetSize(kBarWidth * Scale, kBarHeight * Scale);
        DC = Bitmap.Canvas()->Handle();
        if (Scale != 1) vcl::SetDCScale(DC, Scale);
    }
};

// One ProgressPaint per iteration. A full paint onto a target at Scale
// first makes the buffer at that scale and leaves the canvas on it, as it is
// during every later paint event.
inline void PaintDemoBar(benchmark::State& State, TKestroProgress::EProgressStyle Style,
                         int Scale) {
    auto bar = DemoBar(Style);
    Target t(Scale);
    bar->PaintTo(t.DC, 0, 0);
    for (auto _ : State) {
        bar->ProgressPaint();
        win::GdiFlush();
        benchmark::ClobberMemory();
    }
}

// Qt's QProgressBar (Fusion, text visible, the same size and value) rendered
// into an image of device pixel ratio Scale per iteration.
inline void PaintFusionBar(benchmark::State& State, int Scale) {
    QProgressBar bar;
    bar.setStyle(QStyleFactory::create("Fusion"));
    bar.setRange(0, kBarWidth);
    bar.setValue(kBarPosition);
    bar.setTextVisible(true);
    bar.resize(kBarWidth, kBarHeight);
    bar.ensurePolished();
    QImage image(kBarWidth * Scale, kBarHeight * Scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale);
    for (auto _ : State) {
        bar.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace bench
