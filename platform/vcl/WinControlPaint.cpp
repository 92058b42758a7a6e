// Painting a windowed control: into its widget from the widget's paint
// event (WM_PAINT, the picture handed to Qt), and with its children into a
// device context without an event loop (PaintTo).
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Dib.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/WinControlWidget.h"
#include "platform/win/IntMath.h"
#include "platform/win/WindowHost.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vcl {

namespace {
// Blends a block that is already in device pixels onto DC, covering the
// logical rectangle (X, Y, W, H): one to one where the device size agrees,
// rather than resampled through the logical grid as a bitmap would be.
void BlendDevicePixels(win::HDC DC, int X, int Y, int W, int H, win::HDC Src, int SX, int SY,
                       int SW, int SH) {
    const win::BLENDFUNCTION opaque{win::AC_SRC_OVER, 0, 255, 0};
    const int mode = win::GetMapMode(DC);
    if (mode == win::MM_TEXT) {
        win::GdiAlphaBlend(DC, X, Y, W, H, Src, SX, SY, SW, SH, opaque);
        return;
    }
    win::POINT p[2] = {
        {X, Y}, {win::ClampToInt(std::int64_t{X} + W), win::ClampToInt(std::int64_t{Y} + H)}};
    win::SIZE window{}, viewport{};
    if (!win::LPtoDP(DC, p, 2) || !win::GetWindowExtEx(DC, &window) ||
        !win::GetViewportExtEx(DC, &viewport))
        return;
    win::SetMapMode(DC, win::MM_TEXT);
    win::GdiAlphaBlend(DC, p[0].x, p[0].y, win::ClampToInt(std::int64_t{p[1].x} - p[0].x),
                       win::ClampToInt(std::int64_t{p[1].y} - p[0].y), Src, SX, SY, SW, SH, opaque);
    win::SetMapMode(DC, mode);
    win::SetWindowExtEx(DC, window.cx, window.cy, nullptr);
    win::SetViewportExtEx(DC, viewport.cx, viewport.cy, nullptr);
}
} // namespace

void TWinControl::WidgetPaint(const TRect& UpdateRect) {
    FInWidgetPaint = true;
    FUpdateRect = UpdateRect;
    try {
        Perform(win::WM_PAINT);
    } catch (...) {
        FInWidgetPaint = false;
        throw;
    }
    FInWidgetPaint = false;
}

void TWinControl::DrawToWidget(const std::uint8_t* Bits, int W, int H, int Stride, bool Whole,
                               double Scale) {
    if (!FInWidgetPaint || !FWidget || !Bits || W <= 0 || H <= 0) return;
    // The window's picture is opaque, but the fills and text drawn into the
    // buffer leave alpha bytes of 0, which Qt would read as holes wherever
    // it composes with alpha (grabs, effects, translucent windows): Qt gets
    // an opaque copy.
    // Bars of one size repaint many times a second: the copy's image is
    // kept for the next paint of that size. Qt shares what it keeps of it
    // (a recorded picture), so writing into it later detaches rather than
    // changing what was drawn.
    thread_local QImage kept;
    if (kept.width() != W || kept.height() != H) kept = QImage(W, H, QImage::Format_RGB32);
    QImage& view = kept;
    if (view.isNull()) return;
    win::CopyOpaquePixels(view.bits(), view.bytesPerLine(), Bits, Stride, W, H);
    // Device pixels: Qt puts them on the screen's pixels one to one.
    view.setDevicePixelRatio(Scale);
    QPainter p(ToQWidget(FWidget));
    if (Scale != 1.0) {
        if (Whole) {
            p.drawImage(QPointF(0, 0), view);
        } else {
            const QRectF r(FUpdateRect.Left, FUpdateRect.Top, FUpdateRect.Width(),
                           FUpdateRect.Height());
            p.drawImage(
                r, view,
                QRectF(r.left() * Scale, r.top() * Scale, r.width() * Scale, r.height() * Scale));
        }
    } else if (Whole) {
        p.drawImage(0, 0, view);
    } else {
        const QRect r =
            QRect(FUpdateRect.Left, FUpdateRect.Top, FUpdateRect.Width(), FUpdateRect.Height()) &
            QRect(0, 0, W, H);
        p.drawImage(r.topLeft(), view, r);
    }
}

double TWinControl::WidgetScale() const {
    return FWidget ? ToQWidget(FWidget)->devicePixelRatioF() : 1.0;
}

void TWinControl::PaintHandler(TMessage& Message) {
    (void)Message;
    if (!FInWidgetPaint || !FWidget) return;
    QPainter p(ToQWidget(FWidget));
    const TColor c = ColorToRGB(Color());
    p.fillRect(QRect(FUpdateRect.Left, FUpdateRect.Top, FUpdateRect.Width(), FUpdateRect.Height()),
               ToQColor(c));
}

void TWinControl::CopyPixelsToDC(win::HDC DC, int X, int Y, const std::uint8_t* Bits, int W, int H,
                                 int Stride, int LogicalW, int LogicalH) {
    if (!DC || !Bits || W <= 0 || H <= 0) return;
    const TDib dib = TryCreateDib(W, H, 32);
    if (!dib.Handle) return;
    win::HBITMAP bmp = dib.Handle;
    std::uint8_t* dst = dib.Bits;
    for (int y = 0; y < H; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * W * 4,
                    Bits + static_cast<std::size_t>(y) * Stride, static_cast<std::size_t>(W) * 4);
    win::HDC mem = win::CreateCompatibleDC(nullptr);
    win::SelectObject(mem, bmp);
    // Constant alpha 255 without per-pixel alpha: a plain opaque copy.
    BlendDevicePixels(DC, X, Y, LogicalW, LogicalH, mem, 0, 0, W, H);
    win::DeleteDC(mem);
    win::DeleteObject(bmp);
}

void TWinControl::PaintTo(win::HDC DC, int X, int Y) {
    if (!DC) return;
    int w = ClientWidth();
    int h = ClientHeight();
    if (FWidget && !dynamic_cast<WinControlWidget*>(ToQWidget(FWidget))) {
        // A native Qt control: let it draw itself (without its children,
        // which follow with their own regions).
        // At the target's scale, so the control's text is drawn at device
        // resolution too.
        const double scale = DCScale(DC);
        const int dw = ScaledLength(w, scale), dh = ScaledLength(h, scale);
        QImage img(std::max(dw, 1), std::max(dh, 1), QImage::Format_RGB32);
        img.setDevicePixelRatio(scale);
        img.fill(Qt::black);
        ToQWidget(FWidget)->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        CopyPixelsToDC(DC, X, Y, img.constBits(), dw, dh, static_cast<int>(img.bytesPerLine()), w,
                       h);
    } else {
        win::HBRUSH b = win::CreateSolidBrush(ToColorRef(Color()));
        win::RECT r{X, Y, win::ClampToInt(std::int64_t{X} + w),
                    win::ClampToInt(std::int64_t{Y} + h)};
        win::FillRect(DC, &r, b);
        win::DeleteObject(b);
    }
    PaintChildrenTo(DC, X, Y);
}

void TWinControl::PaintChildrenTo(win::HDC DC, int X, int Y) {
    for (TControl* c : FControls) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Visible()) continue;
        // Positions anywhere in the int range: add in 64 bits, and a child
        // placed past the range's end is left where the clip drops it.
        const int cx = win::ClampToInt(std::int64_t{X} + w->Left());
        const int cy = win::ClampToInt(std::int64_t{Y} + w->Top());
        bool hasRegion = false;
        std::vector<win::RECT> rects;
        if (w->FHandle) rects = win::WindowRegionRects(w->FHandle, &hasRegion);
        if (!hasRegion) {
            w->PaintTo(DC, cx, cy);
            continue;
        }
        // Paint aside (at the target's scale), then copy only what lies
        // inside the window region.
        const double scale = DCScale(DC);
        const int cw = std::max(w->Width(), 1);
        const int ch = std::max(w->Height(), 1);
        const int dw = std::max(ScaledLength(cw, scale), 1);
        const int dh = std::max(ScaledLength(ch, scale), 1);
        const TDib dib = TryCreateDib(dw, dh, 32);
        if (!dib.Handle) continue;
        win::HBITMAP bmp = dib.Handle;
        win::HDC mem = win::CreateCompatibleDC(nullptr);
        win::SelectObject(mem, bmp);
        SetDCScale(mem, scale);
        w->PaintTo(mem, 0, 0);
        for (const win::RECT& r : rects) {
            const int l = std::max<int>(r.left, 0), t = std::max<int>(r.top, 0);
            const int rr = std::min<int>(r.right, cw), bb = std::min<int>(r.bottom, ch);
            if (rr <= l || bb <= t) continue;
            // The region is in logical units; the aside picture in device pixels.
            const int sl = ScaledLength(l, scale), st = ScaledLength(t, scale);
            const int sr = std::min(ScaledLength(rr, scale), dw);
            const int sb = std::min(ScaledLength(bb, scale), dh);
            if (sr <= sl || sb <= st) continue;
            BlendDevicePixels(DC, win::ClampToInt(std::int64_t{cx} + l),
                              win::ClampToInt(std::int64_t{cy} + t), rr - l, bb - t, mem, sl, st,
                              sr - sl, sb - st);
        }
        win::DeleteDC(mem);
        win::DeleteObject(bmp);
    }
}

} // namespace vcl
