// TControl: geometry, visibility, colour and font with their parent links.
#include "platform/vcl/Control.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include "platform/win/IntMath.h"

#include <algorithm>

namespace vcl {

namespace {

// One row of the cursor name table; Name points at a string literal, so rows need no cleanup.
struct CursorName {
    TCursor Value;
    const char* Name;
};
// Both lookups below scan this one table, so a row added here works for reading and for writing
// names alike.
constexpr CursorName kCursors[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},   {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"}, {crSizeWE, "crSizeWE"},
    {crHourGlass, "crHourGlass"}, {crNo, "crNo"},       {crHandPoint, "crHandPoint"},
};

// Value is written only on a match; on false the caller's variable keeps what it held.
bool IdentToCursor(const std::string& Ident, std::int64_t& Value) {
    for (const auto& c : kCursors) {
        if (Ident == c.Name) {
            Value = c.Value;
            return true;
        }
    }
    return false;
}
// Returns false for a number that has no row in the table and leaves Ident untouched.
bool CursorToIdent(std::int64_t Value, std::string& Ident) {
    for (const auto& c : kCursors) {
        if (c.Value == Value) {
            Ident = c.Name;
            return true;
        }
    }
    return false;
}

} // namespace

// The map is built on the first call, so it is ready even when TControl::ClassInfo asks for it
// during static initialisation.
const TIdentMap& CursorIdents() {
    static const TIdentMap map{&IdentToCursor, &CursorToIdent};
    return map;
}

// Built once, on the first call, which the registration object below makes before main runs. The
// StoredWhen conditions tie Color and Font to ParentColor and ParentFont: a value taken from the
// parent is not stored as the control's own.
const TClassInfo& TControl::ClassInfo() {
    // Published here: what every control streams. Declared but left to
    // descendants to publish: the rest.
    static const TClassInfo info =
        TClassInfo::Make<TControl>("TControl", &TComponent::ClassInfo())
            .Int("Left", &TControl::Left, &TControl::SetLeft)
            .Int("Top", &TControl::Top, &TControl::SetTop)
            .Int("Width", &TControl::Width, &TControl::SetWidth)
            .Int("Height", &TControl::Height, &TControl::SetHeight)
            .Int("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault, &CursorIdents())
            .String("Hint", &TControl::Hint, &TControl::SetHint, "")
            .Enum("HelpType", &TControl::HelpType, &TControl::SetHelpType,
                  {"htKeyword", "htContext"}, htContext)
            .String("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword, "")
            .Int("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
            .Int("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
            .Unpublished()
            .Int("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
            .Unpublished()
            .String("Caption", &TControl::Caption, &TControl::SetCaption)
            .Unpublished()
            .String("Text", &TControl::Text, &TControl::SetText)
            .Unpublished()
            .Int("Color", &TControl::Color, &TControl::SetColor, clWindow, &ColorIdents())
            .StoredWhen([](TControl* c) { return !c->ParentColor(); })
            .Unpublished()
            .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
            .Unpublished()
            .Object("Font", &TControl::Font, &TFont::ClassInfo())
            .StoredWhen([](TControl* c) { return !c->ParentFont(); })
            .Unpublished()
            .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .Unpublished()
            .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
            .Unpublished()
            .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Unpublished()
            .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Unpublished()
            .Event("OnClick", &TControl::OnClick)
            .Unpublished()
            .Event("OnResize", &TControl::OnResize)
            .Unpublished()
            .Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TControl::ClassInfo()};
} // namespace

// The font reports its changes to FontAttributesChanged through a handler that captures this, so
// the handler must not outlive the control.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TObject*) { FontAttributesChanged(); };
}

// csDestroying is set first so that code reached from here can tell. The font's handler is cut
// before the members go, and the parent drops its link while this object's TControl part still
// exists.
TControl::~TControl() {
    Destroying();
    FFont->OnChange = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

// Negative sizes become 0 before the comparison, so a width of -5 on a control already 0 wide
// counts as no change. All four fields are stored before BoundsChanged, which therefore sees the
// complete new geometry; a pure move does not reach Resize.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged();
    if (resized) Resize();
}

// The sums are made in 64 bits and then clamped: Left 2147483647 with Width 10 gives Right
// 2147483647 instead of overflowing int.
TRect TControl::BoundsRect() const {
    return TRect{FLeft, FTop, win::ClampToInt(std::int64_t{FLeft} + FWidth),
                 win::ClampToInt(std::int64_t{FTop} + FHeight)};
}

TRect TControl::ClientRect() const {
    return TRect{0, 0, ClientWidth(), ClientHeight()};
}

// The insets are four edge thicknesses held in a TRect, not a rectangle. Width 3 with insets of 2
// on each side gives 0, not -1.
int TControl::ClientWidth() const {
    TRect nc = NonClientInsets();
    return std::max(0, FWidth - nc.Left - nc.Right);
}

int TControl::ClientHeight() const {
    TRect nc = NonClientInsets();
    return std::max(0, FHeight - nc.Top - nc.Bottom);
}

// The reverse of ClientWidth: 100 with insets of 2 and 2 asks for Width 104. A negative value
// counts as 0 and leaves just the insets.
void TControl::SetClientWidth(int Value) {
    TRect nc = NonClientInsets();
    SetWidth(std::max(Value, 0) + nc.Left + nc.Right);
}

void TControl::SetClientHeight(int Value) {
    TRect nc = NonClientInsets();
    SetHeight(std::max(Value, 0) + nc.Top + nc.Bottom);
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
}

// Walks up the parent chain, so one hidden ancestor is enough for false. Without a parent the
// control's own flag decides.
bool TControl::Showing() const {
    if (!FVisible) return false;
    return FParent ? FParent->Showing() : true;
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

// Assigning a colour always ends the link to the parent, even when it equals the inherited one; in
// that case just the flag changes and nobody is notified.
void TControl::SetColor(TColor Value) {
    if (Value == FColor && !FParentColor) return;
    FParentColor = false;
    if (Value == FColor) return;
    FColor = Value;
    ColorChanged();
    // FColor must already be stored here, because children read it back through FParent->Color().
    NotifyControls(&TControl::ParentColorChanged);
}

// Switching the link on takes the parent's colour at once; switching it off keeps the current
// colour.
void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    if (Value) ParentColorChanged();
}

// Carries a colour change one level down and passes it on. The cascade ends at a control with its
// own colour or one that already has the new colour.
void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    TColor c = FParent->Color();
    if (c == FColor) return;
    FColor = c;
    ColorChanged();
    NotifyControls(&TControl::ParentColorChanged);
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Assign can fire the font's OnChange, which leads to FontAttributesChanged. This flag marks
    // the change as the parent's, so FParentFont stays true.
    FSyncingFont = true;
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        // Left set after an exception, the flag would make later changes to the control's own font
        // pass for inherited ones.
        FSyncingFont = false;
        throw;
    }
    FSyncingFont = false;
}

// Reached for the control's own font edits and for copies made by ParentFontChanged; both go on to
// the children, so a font change travels down the tree level by level.
void TControl::FontAttributesChanged() {
    // A change that does not come from the parent makes the font our own.
    if (!FSyncingFont) FParentFont = false;
    if (ComponentState().Contains(csDestroying)) return;
    FontChanged();
    NotifyControls(&TControl::ParentFontChanged);
}

void TControl::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    TextChanged();
}

void TControl::SetCursor(TCursor Value) {
    FCursor = Value;
}

void TControl::Invalidate() {}

void TControl::Update() {}

// The test is needed because calling an empty std::function throws.
void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
}

} // namespace vcl
