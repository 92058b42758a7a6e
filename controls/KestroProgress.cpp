#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include "drawing/DrawAlphaSlices.h"
#include "drawing/WinApi.h"

namespace {

// Blend rectangles are computed in 64 bits and passed on clamped to the int
// range: an out-of-range width stays out of range (and is refused by the
// blend) instead of wrapping into a plausible one.
using win::ClampToInt;

} // namespace

const vcl::TClassInfo& TKestroProgress::ClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassInfo::Make<TKestroProgress>("TKestroProgress", &TKestroBar::ClassInfo())
            .Object("Images", &TKestroProgress::Images, &vcl::TBitmap::ClassInfo())
            .Bool("ShowText", &TKestroProgress::ShowText, &TKestroProgress::SetShowText, true)
            .Bool("Animated", &TKestroProgress::Animated, &TKestroProgress::SetAnimated, false)
            .Bool("TextShadow", &TKestroProgress::TextShadow, &TKestroProgress::SetTextShadow,
                  false)
            .Int("Position", &TKestroProgress::Position, &TKestroProgress::SetPosition, 0)
            .Int("Margin", &TKestroProgress::Margin, &TKestroProgress::SetMargin, 0)
            .Int("TextXOffset", &TKestroProgress::TextXOffset, &TKestroProgress::SetTextXOffset, 0)
            .Int("AnimInterval", &TKestroProgress::AnimInterval, &TKestroProgress::SetAnimInterval,
                 100)
            .Enum("Style", &TKestroProgress::Style, &TKestroProgress::SetStyle,
                  {"psBitToBit", "psStretch"}, psBitToBit)
            .Enum("TextAlignment", &TKestroProgress::TextAlignment,
                  &TKestroProgress::SetTextAlignment,
                  {"ptaLeft", "ptaRight", "ptaCenter", "ptaPosition"}, ptaCenter)
            .Int("TextShadowColor", &TKestroProgress::TextShadowColor,
                 &TKestroProgress::SetTextShadowColor, 0xFFFFFF, &vcl::ColorIdents())
            // The class check happens in the setter's cast; naming this class
            // here would re-enter its own table while it is being built.
            .Ref("Prototype", &TKestroProgress::Prototype, &TKestroProgress::SetPrototype)
            .Publish("Font")
            .Publish("Color")
            .Publish("ParentColor")
            .Build();
    return info;
}

namespace {
// Streams create the bar by its class name.
const vcl::TClassRegistration Registered{&TKestroProgress::ClassInfo()};
} // namespace

TKestroProgress::TKestroProgress(vcl::TComponent* AOwner)
    : TKestroBar(AOwner, 100), FImages(std::make_unique<vcl::TBitmap>()) {}

TKestroProgress::~TKestroProgress() {
    // No tick may reach a half-destroyed control.
    BeginDestroy();
}

void TKestroProgress::Paint() {
    ProgressPaint();
}

void TKestroProgress::ProgressPaint() {
    TKestroProgress* Proto = Prototype();
    vcl::TBitmap* Source = Proto ? Proto->FImages.get() : FImages.get();
    const int SW = Source->Width();
    const int H = Source->Height() / 2;
    const int W = Width();
    const int P = Position();
    const int M = Margin();
    const unsigned char Alpha = static_cast<unsigned char>(FPulseAlpha & 0xFF);

    vcl::TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    win::HDC Dest = C->Handle();
    win::HDC Src = Source->Canvas()->Handle();

    DrawAlphaSlices(Dest, 0, 0, W, Src, 0, 0, SW, H, M, 255);

    if (P != 0) {
        if (FStyle == psStretch) {
            // Caps shrink to half the fill each (rounded up) once the fill is
            // narrower than both caps together.
            const long long HalfUp = P >= 0 ? (P + 1LL) / 2 : P / 2;
            const long long K = 2LL * M <= P ? M : HalfUp;
            DrawAlphaSlices(Dest, 0, 0, P, Src, 0, H, SW, H, static_cast<int>(K), Alpha);
        } else {
            PaintBitToBitFill(Dest, Src, SW, H, Alpha);
        }
    }

    if (ShowText() && PaintingWhole()) PaintCaption();
}

void TKestroProgress::PaintBitToBitFill(win::HDC Dest, win::HDC Source, int SW, int H,
                                        unsigned char Alpha) {
    win::BLENDFUNCTION Blend = BlendTemplate;
    Blend.SourceConstantAlpha = Alpha;
    const long long W = Width();
    const long long M = Margin();
    long long R = Position();
    // The right cap is revealed 1:1 at its final place once the fill reaches it.
    if (R > W - M) {
        const int Piece = ClampToInt(R - (W - M));
        win::GdiAlphaBlend(Dest, ClampToInt(W - M), 0, Piece, H, Source, ClampToInt(SW - M), H,
                           Piece, H, Blend);
        R = W - M;
    }
    // The whole source middle is stretched into the filled part of the middle.
    if (R > M) {
        win::GdiAlphaBlend(Dest, Margin(), 0, ClampToInt(R - M), H, Source, Margin(), H,
                           ClampToInt(SW - 2 * M), H, Blend);
        R = M;
    }
    // The left cap is cut off at the fill's end.
    const int Left = ClampToInt(R);
    win::GdiAlphaBlend(Dest, 0, 0, Left, H, Source, 0, H, Left, H, Blend);
}

void TKestroProgress::OnMoveTimer(vcl::TObject* Sender) {
    (void)Sender;
    if (FPulseAlpha + FPulseStep > 255 || FPulseAlpha + FPulseStep < 55) FPulseStep = -FPulseStep;
    FPulseAlpha += FPulseStep;
    Invalidate();
}

void TKestroProgress::SetImages(vcl::TBitmap* Value) {
    FImages->Assign(Value);
    SetHeight(FImages->Height() / 2);
    Invalidate();
}

void TKestroProgress::SetAnimated(bool Value) {
    FPulseAlpha = 255;
    TKestroBar::SetAnimated(Value);
    // Starting waits for the first tick; stopping shows the full alpha at once.
    if (!Value) Invalidate();
}

void TKestroProgress::SetStyle(EProgressStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetPrototype(TKestroProgress* Value) {
    LinkPrototype(Value);
    if (!Value) return;
    // Taken once: later changes of the prototype do not reach this control.
    CopyMargin(Value->Margin());
    if (!Value->FImages->Empty()) SetHeight(Value->FImages->Height() / 2);
    Invalidate();
}

namespace KestroProgress {

void Register() {
    vcl::RegisterComponents("Samples", {&TKestroProgress::ClassInfo()});
}

} // namespace KestroProgress
