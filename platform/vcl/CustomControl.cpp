// TCustomControl: paints through Paint on a canvas whose device context holds
// a 32-bit bitmap of the client size, kept between paints while the size
// stays.
// Erasing in Color, Paint and the copy to the widget happen in one paint
// event, so the widget never shows a half-drawn state.
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/DeviceScale.h"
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
    if (!FBuffer.Empty() && w == FBuffer.Width() && h == FBuffer.Height() && Scale == FBufferScale)
        return;
    if (!FBufferDC) FBufferDC = win::CreateCompatibleDC(nullptr);
    if (FBufferStock) win::SelectObject(FBufferDC, FBufferStock);
    try {
        FBuffer.SetSize(0, 0); // nothing of the old picture is kept
        FBuffer.SetPixelFormat(pf32bit);
        FBuffer.SetSize(w, h);
    } catch (const Exception&) {
        throw Exception("Out of system resources: cannot create the paint buffer of " +
                        (Name().empty() ? "a " + ClassName() : Name()));
    }
    const win::HGDIOBJ previous = win::SelectObject(FBufferDC, FBuffer.Handle());
    if (!FBufferStock) FBufferStock = previous;
    SetDCScale(FBufferDC, Scale);
    FBufferScale = Scale;
}

void TCustomControl::FreeBuffer() {
    FCanvas->SetHandle(nullptr);
    if (FBufferDC) {
        if (FBufferStock) win::SelectObject(FBufferDC, FBufferStock);
        win::DeleteDC(FBufferDC);
    }
    FBufferDC = nullptr;
    FBufferStock = nullptr;
    FBuffer.SetSize(0, 0);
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

TBitmap& TCustomControl::PaintIntoBuffer(double Scale) {
    PaintToBuffer(Scale);
    return FBuffer;
}

void TCustomControl::PaintHandler(TMessage& Message) {
    (void)Message;
    if (!InWidgetPaint()) return;
    PaintToBuffer(WidgetScale());
    // Double-buffered: the finished picture goes up whole; otherwise just
    // the part the window system asked for. Both show the same pixels.
    DrawToWidget(FBuffer.ScanLine(0), FBuffer.Width(), FBuffer.Height(), FBuffer.Width() * 4,
                 DoubleBuffered(), FBufferScale);
}

void TCustomControl::PaintTo(win::HDC DC, int X, int Y) {
    if (!DC) return;
    // Drawn at the target's own scale, so a scaled target gets device pixels.
    PaintToBuffer(DCScale(DC));
    CopyPixelsToDC(DC, X, Y, FBuffer.ScanLine(0), FBuffer.Width(), FBuffer.Height(),
                   FBuffer.Width() * 4, std::max(ClientWidth(), 0), std::max(ClientHeight(), 0));
    PaintChildrenTo(DC, X, Y);
}

} // namespace vcl
