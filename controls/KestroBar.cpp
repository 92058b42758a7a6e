#include "controls/KestroBar.h"
#include "platform/vcl/TypInfo.h"

#include "platform/vcl/AnimationTimer.h"

#include "platform/vcl/Accessibility.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cstdint>

const vcl::TClassInfo& TKestroBar::ClassInfo() {
    // Publishes nothing itself: each bar lists the shared properties in its
    // own stream order.
    static const vcl::TClassInfo info =
        vcl::TClassInfo::Make<TKestroBar>("TKestroBar", &vcl::TCustomControl::ClassInfo()).Build();
    return info;
}

TKestroBar::TKestroBar(vcl::TComponent* AOwner, int AnimInterval)
    : vcl::TCustomControl(AOwner), FAnimInterval(AnimInterval),
      FAnimTimer(std::make_unique<vcl::TAnimationTimer>(this)) {
    FAnimTimer->SetEnabled(false);
    FAnimTimer->SetInterval(static_cast<unsigned>(FAnimInterval));
    FAnimTimer->SetOnTimer([this](vcl::TObject* Sender) { OnMoveTimer(Sender); });
    SetDoubleBuffered(true);
}

TKestroBar::~TKestroBar() {
    // A bar's own destructor has already stopped the timer; this covers one
    // that never ran (a constructor that threw).
    BeginDestroy();
    // The watch stays: the framework's destructor tells everyone linked to
    // us, also a bar whose prototype we are.
    FPrototype = nullptr;
    FPrototypeComponent = nullptr;
}

void TKestroBar::BeginDestroy() {
    Destroying();
    if (FAnimTimer->Enabled()) FAnimTimer->SetEnabled(false);
}

// ---- caption ----------------------------------------------------------------

void TKestroBar::UpdateCaption() {
    ::UpdateCaption(FCaption, FPosition, Width());
}

void TKestroBar::PaintCaption() {
    const TCaptionLayout Layout{FPosition,      Width(),     Height(),        FTextXOffset,
                                FTextAlignment, FTextShadow, FTextShadowColor};
    ::PaintCaption(*Canvas(), Font(), FCaption, Layout);
}

vcl::TBitmap& TKestroBar::PaintBody(double Scale) {
    FBodyOnly = true;
    try {
        vcl::TBitmap& Buffer = PaintIntoBuffer(Scale);
        FBodyOnly = false;
        return Buffer;
    } catch (...) {
        FBodyOnly = false;
        throw;
    }
}

void TKestroBar::PaintCaptionText(const std::u16string& Text, bool Mirrored,
                                  vcl::TColor TextColor) {
    TCaptionLayout Layout{FPosition,      Width(),     Height(),         FTextXOffset,
                          FTextAlignment, FTextShadow, FTextShadowColor, Mirrored};
    ::PaintCaption(*Canvas(), Font(), Text, Layout, TextColor);
}

void MirrorColumns(vcl::TBitmap& Bitmap) {
    if (Bitmap.Empty() || Bitmap.BitsPerPixel() != 32) return;
    const int W = Bitmap.Width();
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        auto* Row = reinterpret_cast<std::uint32_t*>(Bitmap.ScanLine(Y));
        std::reverse(Row, Row + W);
    }
}

// ---- setters ----------------------------------------------------------------

void TKestroBar::SetShowText(bool Value) {
    FShowText = Value;
    if (FShowText) UpdateCaption();
    if (!Reading()) Invalidate();
}

void TKestroBar::SetAnimated(bool Value) {
    FAnimated = Value;
    FAnimTimer->SetEnabled(Value && !FDrawnByFace);
}

void TKestroBar::SetDrawnByFace(bool Value) {
    FDrawnByFace = Value;
    FAnimTimer->SetEnabled(FAnimated && !Value);
}

void TKestroBar::SetTextShadow(bool Value) {
    if (!SwitchTextShadow(FTextShadow, Value)) return;
    if (!Reading()) Invalidate();
}

void TKestroBar::SetPosition(int Value) {
    if (Value == FPosition) return;
    FPosition = Value;
    if (FShowText) UpdateCaption();
    RepaintForPosition();
    vcl::AccessibleValueChanged(this);
}

void TKestroBar::RepaintForPosition() {
    Invalidate();
}

void TKestroBar::SetMargin(int Value) {
    FMargin = Value;
    Invalidate();
}

void TKestroBar::SetTextXOffset(int Value) {
    if (Value == FTextXOffset) return;
    FTextXOffset = Value;
    if (!Reading()) Invalidate();
}

void TKestroBar::SetAnimInterval(int Value) {
    FAnimInterval = Value < 1 ? 1 : Value;
    FAnimTimer->SetInterval(static_cast<unsigned>(FAnimInterval));
}

void TKestroBar::SetTextAlignment(ETextAlignment Value) {
    if (Value == FTextAlignment) return;
    FTextAlignment = Value;
    if (!Reading()) Invalidate();
}

void TKestroBar::SetTextShadowColor(vcl::TColor Value) {
    if (Value == FTextShadowColor) return;
    FTextShadowColor = Value;
    if (!Reading()) Invalidate();
}

// ---- screen readers -----------------------------------------------------------

std::string TKestroBar::AccessibleName() const {
    return Hint().empty() ? GroupCaption(this) : Hint();
}

bool TKestroBar::AccessibleValue(vcl::TAccessibleValue& Value) const {
    Value.Value = FPosition;
    Value.Minimum = 0;
    Value.Maximum = Width();
    ::UpdateCaption(Value.Text, FPosition, Width());
    return true;
}

std::string GroupCaption(const vcl::TControl* Control) {
    for (const vcl::TControl* c = Control ? Control->Parent() : nullptr; c; c = c->Parent())
        if (dynamic_cast<const vcl::TGroupBox*>(c)) return c->Caption();
    return {};
}

// ---- prototype link -----------------------------------------------------------

void TKestroBar::LinkPrototype(TKestroBar* Value) {
    TKestroBar* Old = FPrototype;
    // Stop watching the old prototype, unless it still links to us: the
    // framework keeps one watch for both directions.
    if (Old && Old != this && Old != Value && Old->FPrototype != this) RemoveFreeNotification(Old);
    FPrototype = Value;
    FPrototypeComponent = Value;
    // Told when the prototype goes, so the link never outlives it.
    if (Value && Value != this) Value->FreeNotification(this);
}

void TKestroBar::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
    vcl::TCustomControl::Notification(AComponent, Operation);
    // Only a prototype that is destroyed takes its images with it. One that
    // merely leaves its owner lives on, stays linked and stays watched.
    if (Operation == vcl::opRemove && AComponent && AComponent == FPrototypeComponent &&
        AComponent->ComponentState().Contains(vcl::csDestroying)) {
        FPrototype = nullptr;
        FPrototypeComponent = nullptr;
        PrototypeDestroyed();
    }
}
