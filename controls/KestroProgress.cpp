#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include "drawing/DrawAlphaSlices.h"
#include "drawing/ProgressCaption.h"
#include "platform/vcl/Accessibility.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cstdint>

namespace {

// Blend rectangles are computed in 64 bits and passed on clamped to the int
// range: an out-of-range width stays out of range (and is refused by the
// blend) instead of wrapping into a plausible one.
using win::ClampToInt;

} // namespace

const vcl::TClassInfo& TKestroProgress::ClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassInfo::Make<TKestroProgress>("TKestroProgress", &vcl::TCustomControl::ClassInfo())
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
    : vcl::TCustomControl(AOwner), FAnimTimer(std::make_unique<vcl::TTimer>(nullptr)),
      FImages(std::make_unique<vcl::TBitmap>()) {
    FAnimTimer->SetEnabled(false);
    FAnimTimer->SetInterval(static_cast<unsigned>(FAnimInterval));
    FAnimTimer->SetOnTimer([this](vcl::TObject* Sender) { OnMoveTimer(Sender); });
    SetDoubleBuffered(true);
}

TKestroProgress::~TKestroProgress() {
    Destroying();
    // No tick may reach a half-destroyed control.
    FAnimTimer->SetEnabled(false);
    // The watch stays: the framework's destructor tells everyone linked to
    // us, also a bar whose prototype we are.
    FPrototype = nullptr;
    FPrototypeComponent = nullptr;
}

void TKestroProgress::Paint() {
    ProgressPaint();
}

void TKestroProgress::ProgressPaint() {
    vcl::TBitmap* Source = FPrototype ? FPrototype->FImages.get() : FImages.get();
    const int SW = Source->Width();
    const int H = Source->Height() / 2;
    const int W = Width();
    const unsigned char Alpha = static_cast<unsigned char>(FPulseAlpha & 0xFF);

    vcl::TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    win::HDC Dest = C->Handle();
    win::HDC Src = Source->Canvas()->Handle();

    DrawAlphaSlices(Dest, 0, 0, W, Src, 0, 0, SW, H, FMargin, 255);

    if (FPosition != 0) {
        if (FStyle == psStretch) {
            // Caps shrink to half the fill each (rounded up) once the fill is
            // narrower than both caps together.
            const long long P = FPosition;
            const long long HalfUp = P >= 0 ? (P + 1) / 2 : P / 2;
            const long long K = 2LL * FMargin <= P ? FMargin : HalfUp;
            DrawAlphaSlices(Dest, 0, 0, FPosition, Src, 0, H, SW, H, static_cast<int>(K), Alpha);
        } else {
            PaintBitToBitFill(Dest, Src, SW, H, Alpha);
        }
    }

    if (FShowText) {
        const TCaptionLayout Layout{FPosition,      W,           Height(),        FTextXOffset,
                                    FTextAlignment, FTextShadow, FTextShadowColor};
        PaintCaption(*C, Font(), FCaption, Layout);
    }
}

void TKestroProgress::PaintBitToBitFill(win::HDC Dest, win::HDC Source, int SW, int H,
                                        unsigned char Alpha) {
    win::BLENDFUNCTION Blend = BlendTemplate;
    Blend.SourceConstantAlpha = Alpha;
    const long long W = Width();
    const long long M = FMargin;
    long long R = FPosition;
    // The right cap is revealed 1:1 at its final place once the fill reaches it.
    if (R > W - M) {
        const int Piece = ClampToInt(R - (W - M));
        win::GdiAlphaBlend(Dest, ClampToInt(W - M), 0, Piece, H, Source, ClampToInt(SW - M), H,
                           Piece, H, Blend);
        R = W - M;
    }
    // The whole source middle is stretched into the filled part of the middle.
    if (R > M) {
        win::GdiAlphaBlend(Dest, FMargin, 0, ClampToInt(R - M), H, Source, FMargin, H,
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

void TKestroProgress::SetShowText(bool Value) {
    FShowText = Value;
    if (FShowText) UpdateCaption(FCaption, FPosition, Width());
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetAnimated(bool Value) {
    FAnimated = Value;
    FPulseAlpha = 255;
    FAnimTimer->SetEnabled(Value);
    // Starting waits for the first tick; stopping shows the full alpha at once.
    if (!Value) Invalidate();
}

void TKestroProgress::SetTextShadow(bool Value) {
    if (!SwitchTextShadow(FTextShadow, Value)) return;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetPosition(int Value) {
    if (Value == FPosition) return;
    FPosition = Value;
    if (FShowText) UpdateCaption(FCaption, FPosition, Width());
    Invalidate();
    vcl::AccessibleValueChanged(this);
}

std::string TKestroProgress::AccessibleName() const {
    return Hint().empty() ? vcl::GroupCaption(this) : Hint();
}

bool TKestroProgress::AccessibleValue(vcl::TAccessibleValue& Value) const {
    Value.Value = FPosition;
    Value.Minimum = 0;
    Value.Maximum = Width();
    UpdateCaption(Value.Text, FPosition, Width());
    return true;
}

void TKestroProgress::SetMargin(int Value) {
    FMargin = Value;
    Invalidate();
}

void TKestroProgress::SetTextXOffset(int Value) {
    if (Value == FTextXOffset) return;
    FTextXOffset = Value;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetAnimInterval(int Value) {
    FAnimInterval = Value < 1 ? 1 : Value;
    FAnimTimer->SetInterval(static_cast<unsigned>(FAnimInterval));
}

void TKestroProgress::SetStyle(EProgressStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetTextAlignment(ETextAlignment Value) {
    if (Value == FTextAlignment) return;
    FTextAlignment = Value;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetTextShadowColor(vcl::TColor Value) {
    if (Value == FTextShadowColor) return;
    FTextShadowColor = Value;
    if (!Reading()) Invalidate();
}

void TKestroProgress::SetPrototype(TKestroProgress* Value) {
    Unlink();
    FPrototype = Value;
    if (!Value) return;
    FPrototypeComponent = Value;
    // Told when the prototype goes, so the link never outlives it.
    if (Value != this) Value->FreeNotification(this);
    // Taken once: later changes of the prototype do not reach this control.
    FMargin = Value->FMargin;
    if (!Value->FImages->Empty()) SetHeight(Value->FImages->Height() / 2);
    Invalidate();
}

void TKestroProgress::Unlink() {
    // The framework keeps one watch for both directions: a prototype that
    // links back to us still needs it.
    if (FPrototypeComponent && FPrototypeComponent != this && FPrototype &&
        FPrototype->FPrototype != this)
        FPrototypeComponent->RemoveFreeNotification(this);
    FPrototype = nullptr;
    FPrototypeComponent = nullptr;
}

void TKestroProgress::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
    vcl::TCustomControl::Notification(AComponent, Operation);
    // The same as SetPrototype(nullptr): the link goes, no repaint.
    if (Operation == vcl::opRemove && AComponent && AComponent == FPrototypeComponent) {
        FPrototype = nullptr;
        FPrototypeComponent = nullptr;
    }
}

namespace KestroProgress {

void Register() {
    vcl::RegisterComponents("Samples", {&TKestroProgress::ClassInfo()});
}

} // namespace KestroProgress
