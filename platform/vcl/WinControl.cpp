// TWinControl: child list, tab order, and the window: one Qt widget plus a
// window handle from the Windows layer, created on first need.
#include "platform/vcl/WinControl.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"
#include "platform/win/WindowHost.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace vcl {

namespace {

// Keeps a control's properties, its Qt widget and its window handle in step. CreateHandle builds
// the window after the parent's and before the children's, and DestroyHandle takes the children's
// down first. Property changes go out through the Changed methods, which do little or nothing
// until a widget or handle exists; ApplyGeometry and ApplyWidgetState then deliver what was set
// earlier. Paint events come back through WidgetPaint and travel as messages from Perform through
// Dispatch to DefaultHandler, while outside resizes go straight to SetBounds. FCreating and
// FApplyingGeometry stop these paths from re-entering each other, and FInWidgetPaint limits
// drawing to the paint event.
Qt::CursorShape ToQtCursor(TCursor c) {
    switch (c) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crNo:
        return Qt::ForbiddenCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    // Callers handle crDefault themselves before coming here, so the arrow serves cursors without
    // a case above.
    default:
        return Qt::ArrowCursor;
    }
}

// TabStop decides only whether Tab reaches the widget. Whether a click
// focuses it stays the widget's own: controls that take keys (check boxes,
// lists, sliders) do, self-painted controls, frames and labels do not.
void SetTabFocus(QWidget* W, bool TabStop) {
    // Clears just the Tab bit and keeps the rest. A widget with StrongFocus (11) becomes 10
    // without TabStop, still focusable by click, and 11 again with it.
    const int click = W->focusPolicy() & ~Qt::TabFocus;
    W->setFocusPolicy(static_cast<Qt::FocusPolicy>(click | (TabStop ? Qt::TabFocus : 0)));
}

} // namespace

// ---- TWinControl ----------------------------------------------------------

const TClassInfo& TWinControl::ClassInfo() {
    // Built on the first call rather than at load time, because the registration below asks for it
    // during static initialization, when the order between source files is not fixed.
    static const TClassInfo info =
        TClassInfo::Make<TWinControl>("TWinControl", &TControl::ClassInfo())
            .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Unpublished()
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
            .Unpublished()
            .Bool("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered,
                  false)
            .Unpublished()
            .Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TWinControl::ClassInfo()};
} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Virtual calls made from here reach TWinControl's own versions, so overrides of DestroyWnd or
// Dispatch in derived classes no longer run. A class that needs them at teardown must call
// DestroyHandle in its own destructor.
TWinControl::~TWinControl() {
    Destroying();
    DestroyHandle();
    // Takes the last entry afresh each round, since every deletion changes the list and would
    // invalidate an iterator.
    while (!FControls.empty()) {
        // Its destructor takes it off our list.
        TControl* c = FControls.back();
        delete c;
    }
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw Exception("Control index out of bounds (" + std::to_string(Index) + ")");
    return FControls[static_cast<std::size_t>(Index)];
}

TWinControl* TControl::Parent() const {
    return static_cast<TWinControl*>(FParent);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == Parent()) return;
    if (AParent == this) throw Exception("A control cannot be its own parent");
    for (TWinControl* p = AParent; p; p = p->Parent())
        if (p == this) throw Exception("A control cannot have one of its children as parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TWinControl::NotifyControls(void (TControl::*Change)()) {
    for (TControl* c : FControls)
        (c->*Change)();
}

// Does nothing for null or for a child already here. FParent is overwritten without touching a
// former parent's lists, so the caller has to settle those.
void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    FControls.push_back(AControl);
    AControl->FParent = this;
    auto* w = dynamic_cast<TWinControl*>(AControl);
    // New controls go last in the tab order; SetTabOrder or SortTabList moves them later.
    if (w && w->HasTabOrder()) FTabList.push_back(w);
    AControl->ParentColorChanged();
    AControl->ParentFontChanged();
    if (!w) return;
    if (w->FWidget) {
        // Moved between parents: follow with the widget, or give the window
        // up while the new parent has none.
        if (FWidget) {
            // Qt hides a widget when its parent changes, and its position now counts from the new
            // parent, so geometry and visibility are both set again.
            ToQWidget(w->FWidget)->setParent(ToQWidget(FWidget));
            w->ApplyGeometry();
            ToQWidget(w->FWidget)->setVisible(w->Visible());
        } else {
            w->DestroyHandle();
        }
    } else if (FHandle && w->Visible() && !ComponentState().Contains(csDestroying)) {
        // A hidden child gets no window yet; VisibleChanged or a call to Handle makes it later.
        w->CreateHandle();
    }
    ApplyTabOrder();
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end()) return;
    FControls.erase(it);
    // Compare as TControl: during the child's destruction it is no longer a
    // TWinControl, and its window has gone already.
    FTabList.erase(
        std::remove_if(FTabList.begin(), FTabList.end(),
                       [&](TWinControl* w) { return static_cast<TControl*>(w) == AControl; }),
        FTabList.end());
    AControl->FParent = nullptr;
    // A child that lives on loses its window here, along with those of its own children, and can
    // get a new one under another parent.
    if (!AControl->ComponentState().Contains(csDestroying))
        if (auto* w = dynamic_cast<TWinControl*>(AControl)) w->DestroyHandle();
}

win::HWND TWinControl::Handle() {
    // Called from CreateParams or CreateWidget this still returns null, because CreateHandle
    // returns at once while creation is under way.
    if (!FHandle) CreateHandle();
    return FHandle;
}

// Takes a snapshot of the current properties. CreateHandle passes just the two style fields to the
// window handle; caption and bounds are for CreateWidget overrides, since the widget gets them
// from the control afterwards.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = Text();
    Params.Style = win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    if (IsChildWindow()) Params.Style |= win::WS_CHILD;
    if (Visible()) Params.Style |= win::WS_VISIBLE;
    if (FTabStop) Params.Style |= win::WS_TABSTOP;
    if (!Enabled()) Params.Style |= win::WS_DISABLED;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
}

TNativeWidget* TWinControl::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    (void)Params;
    return ToNative(new WinControlWidget(this, ParentWidget));
}

void TWinControl::CreateHandle() {
    if (FHandle || FCreating) return;
    if (ComponentState().Contains(csDestroying))
        throw Exception("Control '" + Name() + "' is being destroyed");
    if (Parent()) {
        // The parent's window first; making it makes ours too.
        Parent()->Handle();
        if (FHandle) return;
    } else if (!IsTopLevelWindow() && !FParentWindow) {
        throw Exception("Control '" + Name() + "' has no parent window");
    }
    FCreating = true;
    try {
        TCreateParams params;
        CreateParams(params);
        FWidget = CreateWidget(params, Parent() ? Parent()->FWidget : FParentWindow);
        if (!Parent()) ApplyHostOpacity();
        FHandle = win::CreateWindowHandle(this, static_cast<win::LONG>(params.Style),
                                          static_cast<win::LONG>(params.ExStyle));
        ApplyGeometry();
        ApplyWidgetState();
        Perform(win::WM_CREATE);
        CreateWnd();
    } catch (...) {
        FCreating = false;
        DestroyHandle();
        throw;
    }
    FCreating = false;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible() && !w->FHandle)
            w->CreateHandle();
    ApplyTabOrder();
    if (Parent()) Parent()->ApplyTabOrder();
    if (IsChildWindow()) ToQWidget(FWidget)->setVisible(Visible());
    WidgetShowingChanged();
}

bool TWinControl::OnScreen() const {
    QWidget* widget = ToQWidget(FWidget);
    if (!widget || !widget->isVisible()) return false;
    QWidget* top = widget->window();
    if (top->isMinimized()) return false;
    // A window embedded in a graphics scene has no native window of its own
    // on the screen; it shows through the scene's views, and its proxy hides
    // it together with itself.
    if (top->graphicsProxyWidget()) return true;
    const QWindow* native = top->windowHandle();
    return native && native->isExposed();
}

void TWinControl::AddShowingWatch(TShowingWatch* Watch) {
    if (std::find(FShowingWatches.begin(), FShowingWatches.end(), Watch) == FShowingWatches.end())
        FShowingWatches.push_back(Watch);
}

void TWinControl::RemoveShowingWatch(TShowingWatch* Watch) {
    FShowingWatches.erase(std::remove(FShowingWatches.begin(), FShowingWatches.end(), Watch),
                          FShowingWatches.end());
}

void TWinControl::WidgetShowingChanged() {
    // A copy: a watch may remove itself while it is told.
    const std::vector<TShowingWatch*> watches = FShowingWatches;
    for (TShowingWatch* w : watches)
        if (std::find(FShowingWatches.begin(), FShowingWatches.end(), w) != FShowingWatches.end())
            w->ShowingChanged();
}

void TWinControl::SetParentWindow(TNativeWidget* Value) {
    if (Value == FParentWindow) return;
    FParentWindow = Value;
    if (Parent() || !FWidget) return;
    if (Value) {
        ToQWidget(FWidget)->setParent(ToQWidget(Value));
        ApplyHostOpacity();
        ApplyGeometry();
        ToQWidget(FWidget)->setVisible(Visible());
    } else {
        DestroyHandle();
    }
}

// A window hosted in a foreign Qt widget may be composed by an effect on
// that widget (an opacity, a shadow). Qt still counts an opaque child of an
// effect's widget as covering what lies under it and skips painting that,
// so the effect would blend the picture with whatever was left there: such a
// window lets Qt paint what lies under it. Inside the framework's own windows
// it covers what it paints, as a window does.
void TWinControl::ApplyHostOpacity() {
    auto* ours = dynamic_cast<WinControlWidget*>(ToQWidget(FWidget));
    if (ours) ours->setAttribute(Qt::WA_OpaquePaintEvent, !FParentWindow);
}

void TWinControl::WidgetDestroyed() {
    // Qt is deleting the widget: only forget it, then let the handle go.
    FWidget = nullptr;
    FParentWindow = nullptr;
    // DestroyWnd and WM_DESTROY run with Widget() already null on this path, so their handlers may
    // not count on a widget.
    DestroyHandle();
}

void TWinControl::DestroyHandle() {
    if (!FHandle && !FWidget) return;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    if (FHandle) {
        DestroyWnd();
        Perform(win::WM_DESTROY);
        win::DestroyWindowHandle(FHandle);
        FHandle = nullptr;
    }
    QWidget* widget = ToQWidget(FWidget);
    FWidget = nullptr;
    if (auto* ours = dynamic_cast<WinControlWidget*>(widget)) ours->Detach();
    delete widget;
    WidgetShowingChanged();
}

namespace {

// Qt adds positions and sizes as int. Keeping both within the largest widget
// size Qt allows means no sum can overflow; a control placed farther out
// stays just as far out of sight. The properties keep their own values.
int QtPos(std::int64_t V) {
    return static_cast<int>(std::clamp<std::int64_t>(V, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
// Negative sizes become 0. The 64-bit parameter lets callers pass a difference of two coordinates
// that would not fit in an int.
int QtSize(std::int64_t V) {
    return static_cast<int>(std::clamp<std::int64_t>(V, 0, QWIDGETSIZE_MAX));
}

} // namespace

void TWinControl::ApplyGeometry() {
    if (!FWidget) return;
    // Qt can deliver the resize event inside these calls; the flag makes WidgetResized ignore it
    // instead of calling SetBounds again.
    FApplyingGeometry = true;
    if (!IsChildWindow()) {
        // A Qt window's size excludes its frame, hence the client size here, while the control's
        // Width and Height include the non-client insets.
        ToQWidget(FWidget)->move(QtPos(Left()), QtPos(Top()));
        ToQWidget(FWidget)->resize(QtSize(ClientWidth()), QtSize(ClientHeight()));
    } else {
        ToQWidget(FWidget)->setGeometry(QtPos(Left()), QtPos(Top()), QtSize(Width()),
                                        QtSize(Height()));
    }
    FApplyingGeometry = false;
}

void TWinControl::ApplyWidgetState() {
    if (!FWidget) return;
    ToQWidget(FWidget)->setEnabled(Enabled());
    ToQWidget(FWidget)->setFont(ToQFont(Font()));
    ToQWidget(FWidget)->setToolTip(QString::fromStdString(Hint()));
    // Unsetting lets the widget inherit its parent's cursor; setting an arrow would override it.
    if (Cursor() == crDefault)
        ToQWidget(FWidget)->unsetCursor();
    else
        ToQWidget(FWidget)->setCursor(ToQtCursor(Cursor()));
    SetTabFocus(ToQWidget(FWidget), FTabStop);
    if (!IsChildWindow()) ToQWidget(FWidget)->setWindowTitle(QString::fromStdString(Text()));
}

void TWinControl::WidgetResized(int W, int H) {
    // Only a top-level window is sized from outside (by the user).
    if (FApplyingGeometry || IsChildWindow()) return;
    // The reverse of ApplyGeometry: insets are added back. With 4 left and 4 right, a widget 400
    // wide gives a Width of 408.
    TRect nc = NonClientInsets();
    int width = W + nc.Left + nc.Right;
    int height = H + nc.Top + nc.Bottom;
    if (width == Width() && height == Height()) return;
    FApplyingGeometry = true;
    SetBounds(Left(), Top(), width, height);
    FApplyingGeometry = false;
}

// An override should pass on what it does not handle, or WM_PAINT never reaches PaintHandler.
void TWinControl::Dispatch(void* Message) {
    DefaultHandler(Message);
}

void TWinControl::DefaultHandler(void* Message) {
    if (!Message) return;
    auto* m = static_cast<TMessage*>(Message);
    switch (m->Msg) {
    case win::WM_PAINT:
        PaintHandler(*m);
        break;
    default:
        break;
    }
}

// Synchronous, and works without a window. The record lives on the stack, so a handler must not
// keep its address.
LRESULT TWinControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    Dispatch(&m);
    return m.Result;
}

void TWinControl::RegionChanged() {
    if (!FWidget || !FHandle) return;
    // Tells a window without a region, which shows whole, from one with an empty region, which
    // shows nothing; both give an empty list.
    bool has = false;
    std::vector<win::RECT> rects = win::WindowRegionRects(FHandle, &has);
    if (!has) {
        ToQWidget(FWidget)->clearMask();
    } else {
        QRegion region;
        for (const win::RECT& r : rects)
            region += QRect(QtPos(r.left), QtPos(r.top), QtSize(std::int64_t{r.right} - r.left),
                            QtSize(std::int64_t{r.bottom} - r.top));
        // An empty region hides the whole window; Qt reads an empty mask as
        // "no mask", so mask to a pixel outside the widget instead.
        if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
        ToQWidget(FWidget)->setMask(region);
    }
    ToQWidget(FWidget)->update();
}

void TWinControl::StyleChanged(win::LONG OldStyle, win::LONG NewStyle) {
    WindowStyleChanged(OldStyle, NewStyle);
}

void TWinControl::WindowStyleChanged(win::LONG OldStyle, win::LONG NewStyle) {
    (void)OldStyle;
    (void)NewStyle;
}

bool TWinControl::HasTabOrder() const {
    return ClassType()->FindProperty("TabOrder") != nullptr;
}

// The place is the index in the parent's list, not a stored number, so moving one control
// renumbers its siblings. It is -1 without a parent or a place.
int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (ComponentState().Contains(csReading)) {
        // Siblings read later may still take lower places: sort once loaded.
        FReadTabOrder = Value;
        return;
    }
    FReadTabOrder = -1;
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: in a list of four, three remain, so a Value of 9 becomes 3, the
    // last place.
    int index = std::clamp(Value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Parent()->ApplyTabOrder();
}

void TWinControl::SortTabList() {
    // Controls without a stored order go last, and the stable sort keeps their insertion order.
    // Stored values 2, none, 0 end up as 0, 2, none. Sorting again for each loaded sibling does no
    // harm.
    std::stable_sort(FTabList.begin(), FTabList.end(), [](TWinControl* a, TWinControl* b) {
        int ka = a->FReadTabOrder >= 0 ? a->FReadTabOrder : INT_MAX;
        int kb = b->FReadTabOrder >= 0 ? b->FReadTabOrder : INT_MAX;
        return ka < kb;
    });
    ApplyTabOrder();
}

// Links neighbours in pairs and skips controls without a widget: for A, B and C with B lacking
// one, A is linked to C. It has to run again once B gets its widget.
void TWinControl::ApplyTabOrder() {
    QWidget* prev = nullptr;
    for (TWinControl* w : FTabList) {
        if (!w->FWidget) continue;
        if (prev) QWidget::setTabOrder(prev, ToQWidget(w->FWidget));
        prev = ToQWidget(w->FWidget);
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    if (FReadTabOrder >= 0 && Parent()) Parent()->SortTabList();
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    // Set before the style changes, so a WindowStyleChanged override reads the new value.
    FTabStop = Value;
    if (FHandle) {
        win::LONG style = win::GetWindowLongA(FHandle, win::GWL_STYLE);
        style = Value ? (style | static_cast<win::LONG>(win::WS_TABSTOP))
                      : (style & ~static_cast<win::LONG>(win::WS_TABSTOP));
        win::SetWindowLongA(FHandle, win::GWL_STYLE, style);
    }
    if (FWidget) SetTabFocus(ToQWidget(FWidget), FTabStop);
}

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to refuse the focus.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    // Guarantees a widget for the next line, and raises an exception if the control has no parent
    // window.
    Handle();
    ToQWidget(FWidget)->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return FWidget && ToQWidget(FWidget)->hasFocus();
}

void TWinControl::Invalidate() {
    if (FWidget) ToQWidget(FWidget)->update();
}

void TWinControl::Update() {
    // Repaints at once, whereas Invalidate queues a paint event that Qt may merge with others.
    if (FWidget && ToQWidget(FWidget)->isVisible()) ToQWidget(FWidget)->repaint();
}

void TWinControl::MouseUp(int X, int Y) {
    // The far edges are excluded: in a client area 100 wide, X = 99 clicks and X = 100 does not.
    // Releasing outside cancels the click.
    if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) Click();
}

void TWinControl::ColorChanged() {
    Invalidate();
}

void TWinControl::FontChanged() {
    if (FWidget) ToQWidget(FWidget)->setFont(ToQFont(Font()));
    Invalidate();
}

void TWinControl::TextChanged() {
    if (FWidget && !IsChildWindow())
        ToQWidget(FWidget)->setWindowTitle(QString::fromStdString(Text()));
    Invalidate();
}

void TWinControl::VisibleChanged() {
    if (FHandle) {
        win::LONG style = win::GetWindowLongA(FHandle, win::GWL_STYLE);
        style = Visible() ? (style | static_cast<win::LONG>(win::WS_VISIBLE))
                          : (style & ~static_cast<win::LONG>(win::WS_VISIBLE));
        win::SetWindowLongA(FHandle, win::GWL_STYLE, style);
    }
    if (FWidget) {
        ToQWidget(FWidget)->setVisible(Visible());
    } else if (Visible() && ((Parent() && Parent()->HandleAllocated()) ||
                             (!Parent() && (IsTopLevelWindow() || FParentWindow)))) {
        // Reached when the control becomes visible and has somewhere to live. If the parent has no
        // window yet, nothing happens here and the parent's CreateHandle makes this one later.
        CreateHandle();
        if (!IsChildWindow()) ToQWidget(FWidget)->show();
    }
}

void TWinControl::EnabledChanged() {
    if (FWidget) ToQWidget(FWidget)->setEnabled(Enabled());
}

void TWinControl::BoundsChanged() {
    ApplyGeometry();
    if (FHandle) {
        // WM_SIZE packs width and height into 16 bits each: 300 by 200 gives 300 + 200 * 65536 =
        // 13107500. Narrowing first keeps a large or negative width from spilling into the height.
        auto w = static_cast<LPARAM>(static_cast<std::uint16_t>(ClientWidth()));
        auto h = static_cast<LPARAM>(static_cast<std::uint16_t>(ClientHeight()));
        Perform(win::WM_SIZE, 0, w | (h << 16));
    }
}

void TWinControl::SetCursor(TCursor Value) {
    TControl::SetCursor(Value);
    if (!FWidget) return;
    if (Value == crDefault)
        ToQWidget(FWidget)->unsetCursor();
    else
        ToQWidget(FWidget)->setCursor(ToQtCursor(Value));
}

} // namespace vcl
