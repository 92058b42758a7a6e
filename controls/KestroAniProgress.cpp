#include "controls/KestroAniProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include "drawing/DrawAlphaSlices.h"
#include "drawing/WinApi.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <cstring>

#include <climits>

using namespace vcl;

namespace {

constexpr int kDefaultAnimInterval = 10;

// A pattern fill; an empty pattern leaves its part of the bar as erased
// (the framework's brush would otherwise fall back to a plain colour).
void FillPattern(TCanvas& Canvas, TBitmap* Pattern, const TRect& R) {
    if (Pattern->Empty()) return;
    Canvas.Brush()->SetBitmap(Pattern);
    Canvas.FillRect(R);
}

int OnePast(int Value) {
    return Value < INT_MAX ? Value + 1 : INT_MAX;
}

} // namespace

const TClassInfo& TKestroAniProgress::ClassInfo() {
    using T = TKestroAniProgress;
    static const TClassInfo info =
        TClassInfo::Make<T>("TKestroAniProgress", &TKestroBar::ClassInfo())
            .Object("MainBitmap", &T::MainBitmap, &TBitmap::ClassInfo())
            .Object("BackBitmap", &T::BackBitmap, &TBitmap::ClassInfo())
            .Object("ForeBitmap", &T::ForeBitmap, &TBitmap::ClassInfo())
            .Bool("Animated", &T::Animated, &T::SetAnimated, false)
            .Bool("ShowText", &T::ShowText, &T::SetShowText, true)
            .Bool("TextShadow", &T::TextShadow, &T::SetTextShadow, false)
            .Int("Position", &T::Position, &T::SetPosition, 0)
            .Int("AnimInterval", &T::AnimInterval, &T::SetAnimInterval, kDefaultAnimInterval)
            .Int("Margin", &T::Margin, &T::SetMargin, 0)
            .Int("RoundValue", &T::RoundValue, &T::SetRoundValue, 0)
            .Int("TextXOffset", &T::TextXOffset, &T::SetTextXOffset, 0)
            .Enum("TextAlignment", &T::TextAlignment, &T::SetTextAlignment,
                  {"ptaLeft", "ptaRight", "ptaCenter", "ptaPosition"}, ptaCenter)
            .Int("TextShadowColor", &T::TextShadowColor, &T::SetTextShadowColor, 0xFFFFFF,
                 &ColorIdents())
            // The setter only takes a TKestroAniProgress; the table cannot
            // name its own class while it is being built.
            .Ref("Prototype", &T::Prototype, &T::SetPrototype)
            .Publish("Font")
            .Build();
    return info;
}

namespace {
// Streams create the bar by its class name.
const TClassRegistration Registered{&TKestroAniProgress::ClassInfo()};
} // namespace

TKestroAniProgress::TKestroAniProgress(TComponent* AOwner)
    : TKestroBar(AOwner, kDefaultAnimInterval) {
    FMainBitmap = std::make_unique<TBitmap>();
    FBackBitmap = std::make_unique<TBitmap>();
    FForeBitmap = std::make_unique<TBitmap>();
    UsePrototypeBitmaps(nullptr);
}

TKestroAniProgress::~TKestroAniProgress() {
    BeginDestroy();
    // Nothing may point into bitmaps that are about to go.
    FActiveMain = FActiveBack = FActiveFore = nullptr;
    FMainBitmap.reset();
    FBackBitmap.reset();
    FForeBitmap.reset();
}

// ---- messages and framework hooks ------------------------------------------

void TKestroAniProgress::Dispatch(void* Message) {
    if (Message && *static_cast<const Cardinal*>(Message) == WM_CREATE) {
        Create();
        return;
    }
    TKestroBar::Dispatch(Message);
}

void TKestroAniProgress::Create() {
    if (FRoundValue > 0) SetProgressRegion();
}

void TKestroAniProgress::Resize() {
    TKestroBar::Resize();
    // Without a window there is no shape to follow: Create() applies the
    // region for the size the window is made with.
    if (HandleAllocated()) SetProgressRegion();
}

void TKestroAniProgress::PrototypeDestroyed() {
    // A prototype that goes takes its bitmaps with it.
    UsePrototypeBitmaps(nullptr);
}

void TKestroAniProgress::Paint() {
    ProgressPaint();
}

// ---- painting ---------------------------------------------------------------

void TKestroAniProgress::ProgressPaint() {
    TCanvas& C = *Canvas();
    const int W = Width();
    const int H = Height();

    // Both patterns share one origin, so equal tiles run on across the split.
    win::SetBrushOrgEx(C.Handle(), FPatternOffset, 0, nullptr);
    FillPattern(C, FActiveMain, Rect(0, 0, Position(), H));
    FillPattern(C, FActiveBack, Rect(Position(), 0, W, H));
    // The brush keeps a pointer to the last pattern; do not leave it on a
    // bitmap that may go (a prototype's) before the next paint.
    C.Brush()->SetBitmap(nullptr);

    if (!PaintingWhole()) return;
    if (ShowText()) PaintCaption();

    // The frame goes over the text.
    if (!FActiveFore->Empty()) {
        DrawAlphaSlices(C.Handle(), 0, 0, W, FActiveFore->Canvas()->Handle(), 0, 0,
                        FActiveFore->Width(), FActiveFore->Height(), Margin(), 255);
    }
}

void TKestroAniProgress::PaintOverlay(bool Mirrored) {
    if (FActiveFore->Empty()) return;
    TCanvas& C = *Canvas();
    if (!Mirrored) {
        DrawAlphaSlices(C.Handle(), 0, 0, Width(), FActiveFore->Canvas()->Handle(), 0, 0,
                        FActiveFore->Width(), FActiveFore->Height(), Margin(), 255);
        return;
    }
    // Mirrored: the frame is drawn aside on nothing, turned, and laid on in
    // device pixels, so its caps swap ends.
    const double Scale = DCScale(C.Handle());
    const int DW = ScaledLength(std::max(Width(), 1), Scale);
    const int DH = ScaledLength(std::max(Height(), 1), Scale);
    TBitmap Aside;
    Aside.SetPixelFormat(pf32bit);
    Aside.SetSize(DW, DH);
    for (int Y = 0; Y < DH; ++Y)
        std::memset(Aside.ScanLine(Y), 0, static_cast<std::size_t>(DW) * 4);
    win::HDC AsideDC = Aside.Canvas()->Handle();
    SetDCScale(AsideDC, Scale);
    DrawAlphaSlices(AsideDC, 0, 0, Width(), FActiveFore->Canvas()->Handle(), 0, 0,
                    FActiveFore->Width(), FActiveFore->Height(), Margin(), 255);
    SetDCScale(AsideDC, 1.0);
    win::GdiFlush();
    MirrorColumns(Aside);
    win::HDC Dest = C.Handle();
    const double DestScale = DCScale(Dest);
    SetDCScale(Dest, 1.0);
    win::BLENDFUNCTION Blend = BlendTemplate;
    Blend.SourceConstantAlpha = 255;
    win::GdiAlphaBlend(Dest, 0, 0, DW, DH, AsideDC, 0, 0, DW, DH, Blend);
    SetDCScale(Dest, DestScale);
}

// ---- animation ----------------------------------------------------------------

void TKestroAniProgress::OnMoveTimer(TObject* Sender) {
    (void)Sender;
    // Offsets run 1..w; one beyond a narrower (or empty) pattern wraps to 1.
    const int W = FActiveMain->Width();
    if (FPatternOffset < W)
        ++FPatternOffset;
    else
        FPatternOffset = 1;
    Invalidate();
}

// ---- window region ----------------------------------------------------------------

void TKestroAniProgress::SetProgressRegion() {
    if (FRoundValue <= 0) return; // a region applied earlier stays
    if (DrawnByFace()) return;    // the face shapes what it shows
    // The window first: asking for it may create it (and may raise without a
    // parent window), and a region made before that would leak. Creating it
    // sends WM_CREATE, whose handler already gives it the region.
    const bool HadWindow = HandleAllocated();
    win::HWND Wnd = Handle();
    if (!HadWindow) return;
    win::HRGN Rgn = win::CreateRoundRectRgn(0, 0, OnePast(Width()), OnePast(Height()), FRoundValue,
                                            FRoundValue);
    // A null region would take the shape off the window instead.
    if (Rgn == nullptr) return;
    if (win::SetWindowRgn(Wnd, Rgn, win::FALSE) == 0) win::DeleteObject(Rgn);
}

// ---- setters ----------------------------------------------------------------

void TKestroAniProgress::SetMainBitmap(TBitmap* Value) {
    FMainBitmap->Assign(Value);
    Invalidate();
}

void TKestroAniProgress::SetBackBitmap(TBitmap* Value) {
    FBackBitmap->Assign(Value);
    Invalidate();
}

void TKestroAniProgress::SetForeBitmap(TBitmap* Value) {
    FForeBitmap->Assign(Value);
    Invalidate();
}

void TKestroAniProgress::RepaintForPosition() {
    if (!AnimTimer()->Enabled()) Invalidate();
}

void TKestroAniProgress::SetRoundValue(int Value) {
    if (Value == FRoundValue) return;
    FRoundValue = Value < 0 ? 0 : Value;
    SetProgressRegion();
}

// ---- prototype link ----------------------------------------------------------------

void TKestroAniProgress::UsePrototypeBitmaps(TKestroAniProgress* Source) {
    // Always the source's own bitmaps: a chain of links is not followed.
    TKestroAniProgress* From = Source ? Source : this;
    FActiveMain = From->FMainBitmap.get();
    FActiveBack = From->FBackBitmap.get();
    FActiveFore = From->FForeBitmap.get();
}

void TKestroAniProgress::SetPrototype(TKestroAniProgress* Value) {
    LinkPrototype(Value);
    // Settings copied earlier stay when the link is cleared; the own bitmaps
    // show from the next paint.
    UsePrototypeBitmaps(Value);
    if (Value == nullptr) return;
    CopyMargin(Value->Margin());
    SetAnimInterval(Value->AnimInterval());
    SetRoundValue(Value->FRoundValue);
    Invalidate();
}

namespace KestroAniProgress {

void Register() {
    RegisterComponents("Samples", {&TKestroAniProgress::ClassInfo()});
}

} // namespace KestroAniProgress
