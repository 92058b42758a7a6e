// TCustomControl: paints through Paint on a canvas whose device context is a
// 32-bit DIB of the client size, kept between paints while the size stays.
// Erasing in Color, Paint and the copy to the widget happen in one paint
// event, so the widget never shows a half-drawn state.
#include "platform/vcl/Controls.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Dib.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

namespace vcl {

class TCustomControl::ControlCanvas : public TCanvas {
public:
    explicit ControlCanvas(TCustomControl* Owner) : FOwner(Owner) {}

protected:
    // Outside a paint the canvas still measures and draws, into the buffer.
    void CreateHandle() override {
        FOwner->EnsureBuffer(FOwner->FBufferScale);
        SetHandle(FOwner->FBufferDC);
    }

private:
    TCustomControl* FOwner;
};

const TClassInfo& TCustomControl::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TCustomControl>("TCustomControl", &TWinControl::ClassInfo()).Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TCustomControl::ClassInfo()};
} // namespace

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<ControlCanvas>(this)) {}

TCustomControl::~TCustomControl() {
    Destroying();
    // The window goes first so that no paint can reach a freed buffer.
    DestroyHandle();
    FreeBuffer();
}

TCanvas* TCustomControl::Canvas() const {
    return FCanvas.get();
}

void TCustomControl::Paint() {}

void TCustomControl::EnsureBuffer(double Scale) {
    const int w = std::max(ScaledLength(std::max(ClientWidth(), 1), Scale), 1);
    const int h = std::max(ScaledLength(std::max(ClientHeight(), 1), Scale), 1);
    if (FBufferBitmap && w == FBufferWidth && h == FBufferHeight && Scale == FBufferScale) return;
    const TDib dib = TryCreateDib(w, h, 32);
    win::HBITMAP bmp = dib.Handle;
    if (!bmp)
        throw Exception("Out of system resources: cannot create the paint buffer of " +
                        (Name().empty() ? "a " + ClassName() : Name()));
    if (!FBufferDC) FBufferDC = win::CreateCompatibleDC(nullptr);
    win::SelectObject(FBufferDC, bmp);
    SetDCScale(FBufferDC, Scale);
    FBufferScale = Scale;
    if (FBufferBitmap) win::DeleteObject(FBufferBitmap);
    FBufferBitmap = bmp;
    FBufferBits = dib.Bits;
    FBufferWidth = w;
    FBufferHeight = h;
}

void TCustomControl::FreeBuffer() {
    FCanvas->SetHandle(nullptr);
    if (FBufferDC) win::DeleteDC(FBufferDC);
    if (FBufferBitmap) win::DeleteObject(FBufferBitmap);
    FBufferDC = nullptr;
    FBufferBitmap = nullptr;
    FBufferBits = nullptr;
    FBufferWidth = FBufferHeight = 0;
}

void TCustomControl::PaintToBuffer(double Scale) {
    EnsureBuffer(Scale);
    FCanvas->SetHandle(FBufferDC);
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    FCanvas->FillRect(ClientRect());
    Paint();
    win::GdiFlush();
}

void TCustomControl::PaintHandler(TMessage& Message) {
    (void)Message;
    if (!InWidgetPaint()) return;
    PaintToBuffer(WidgetScale());
    // Double-buffered: the finished picture goes up whole; otherwise just
    // the part the window system asked for. Both show the same pixels.
    DrawToWidget(FBufferBits, FBufferWidth, FBufferHeight, FBufferWidth * 4, DoubleBuffered(),
                 FBufferScale);
}

void TCustomControl::PaintTo(win::HDC DC, int X, int Y) {
    if (!DC) return;
    // Drawn at the target's own scale, so a scaled target gets device pixels.
    PaintToBuffer(DCScale(DC));
    CopyPixelsToDC(DC, X, Y, FBufferBits, FBufferWidth, FBufferHeight, FBufferWidth * 4,
                   std::max(ClientWidth(), 0), std::max(ClientHeight(), 0));
    PaintChildrenTo(DC, X, Y);
}

} // namespace vcl
