// TWinControl: child list, tab order, and the window: one Qt widget plus a
// window handle from the Windows layer, created on first need.
#include "platform/vcl/WinControlWidget.h"
#include "platform/win/Text.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <climits>
#include <cstring>

namespace vcl {

// ---- the widget -------------------------------------------------------------

WinControlWidget::WinControlWidget(TWinControl* Control, QWidget* Parent)
    : QWidget(Parent), FControl(Control) {
    // The control paints every pixel itself (PaintHandler), so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WinControlWidget::~WinControlWidget() = default;

void WinControlWidget::paintEvent(QPaintEvent* event) {
    if (!FControl) return;
    const QRect r = event->rect();
    FControl->WidgetPaint(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void WinControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FControl) FControl->WidgetResized(event->size().width(), event->size().height());
}

void WinControlWidget::mousePressEvent(QMouseEvent* event) {
    if (FControl && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        FControl->MouseDown(p.x(), p.y());
    }
}

void WinControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (FControl && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        FControl->MouseUp(p.x(), p.y());
    }
}

// Widgets get the very font that text drawn through a device context gets,
// family substitution included, so labels and captions look alike.
QFont ToQFont(TFont* Font) {
    win::LOGFONTA lf{};
    if (win::GetObjectA(Font->Handle(), sizeof lf, &lf) == static_cast<int>(sizeof lf))
        return win::detail::ToQFont(lf);
    QFont f(QString::fromStdString(Font->Name()));
    int h = Font->Height();
    if (h < 0)
        f.setPixelSize(h == INT_MIN ? INT_MAX : -h);
    else if (h > 0)
        f.setPixelSize(h);
    f.setBold(Font->Style().Contains(fsBold));
    f.setItalic(Font->Style().Contains(fsItalic));
    f.setUnderline(Font->Style().Contains(fsUnderline));
    f.setStrikeOut(Font->Style().Contains(fsStrikeOut));
    return f;
}

namespace {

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
    default:
        return Qt::ArrowCursor;
    }
}

win::COLORREF ToColorRef(TColor c) {
    return static_cast<win::COLORREF>(ColorToRGB(c)) & 0x00FFFFFFu;
}

} // namespace

// ---- TWinControl ----------------------------------------------------------

const TClassInfo& TWinControl::ClassInfo() {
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

TWinControl::~TWinControl() {
    Destroying();
    DestroyHandle();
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

void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl->FParent == this) return;
    FControls.push_back(AControl);
    AControl->FParent = this;
    auto* w = dynamic_cast<TWinControl*>(AControl);
    if (w) FTabList.push_back(w);
    AControl->ParentColorChanged();
    AControl->ParentFontChanged();
    if (!w) return;
    if (w->FWidget) {
        // Moved between parents: follow with the widget, or give the window
        // up while the new parent has none.
        if (FWidget) {
            w->FWidget->setParent(FWidget);
            w->ApplyGeometry();
            w->FWidget->setVisible(w->Visible());
        } else {
            w->DestroyHandle();
        }
    } else if (FHandle && w->Visible() && !ComponentState().Contains(csDestroying)) {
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
    if (!AControl->ComponentState().Contains(csDestroying))
        if (auto* w = dynamic_cast<TWinControl*>(AControl)) w->DestroyHandle();
}

win::HWND TWinControl::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = Text();
    Params.Style = win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    if (Parent()) Params.Style |= win::WS_CHILD;
    if (Visible()) Params.Style |= win::WS_VISIBLE;
    if (FTabStop) Params.Style |= win::WS_TABSTOP;
    if (!Enabled()) Params.Style |= win::WS_DISABLED;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
}

QWidget* TWinControl::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    (void)Params;
    return new WinControlWidget(this, ParentWidget);
}

void TWinControl::CreateHandle() {
    if (FHandle || FCreating) return;
    if (ComponentState().Contains(csDestroying))
        throw Exception("Control '" + Name() + "' is being destroyed");
    if (Parent()) {
        // The parent's window first; making it makes ours too.
        Parent()->Handle();
        if (FHandle) return;
    } else if (!IsTopLevelWindow()) {
        throw Exception("Control '" + Name() + "' has no parent window");
    }
    FCreating = true;
    try {
        TCreateParams params;
        CreateParams(params);
        FWidget = CreateWidget(params, Parent() ? Parent()->FWidget : nullptr);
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
    if (Parent()) {
        Parent()->ApplyTabOrder();
        FWidget->setVisible(Visible());
    }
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
    QWidget* widget = FWidget;
    FWidget = nullptr;
    if (auto* ours = dynamic_cast<WinControlWidget*>(widget)) ours->Detach();
    delete widget;
}

void TWinControl::ApplyGeometry() {
    if (!FWidget) return;
    FApplyingGeometry = true;
    if (!Parent()) {
        FWidget->move(Left(), Top());
        FWidget->resize(ClientWidth(), ClientHeight());
    } else {
        FWidget->setGeometry(Left(), Top(), Width(), Height());
    }
    FApplyingGeometry = false;
}

void TWinControl::ApplyWidgetState() {
    if (!FWidget) return;
    FWidget->setEnabled(Enabled());
    FWidget->setFont(ToQFont(Font()));
    FWidget->setToolTip(QString::fromStdString(Hint()));
    if (Cursor() == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(ToQtCursor(Cursor()));
    FWidget->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (!Parent()) FWidget->setWindowTitle(QString::fromStdString(Text()));
}

void TWinControl::WidgetResized(int W, int H) {
    // Only a top-level window is sized from outside (by the user).
    if (FApplyingGeometry || Parent()) return;
    TRect nc = NonClientInsets();
    int width = W + nc.Left + nc.Right;
    int height = H + nc.Top + nc.Bottom;
    if (width == Width() && height == Height()) return;
    FApplyingGeometry = true;
    SetBounds(Left(), Top(), width, height);
    FApplyingGeometry = false;
}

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

void TWinControl::DrawToWidget(const std::uint8_t* Bits, int W, int H, int Stride, bool Whole) {
    if (!FInWidgetPaint || !FWidget || !Bits || W <= 0 || H <= 0) return;
    QPainter p(FWidget);
    const QImage view(Bits, W, H, Stride, QImage::Format_RGB32);
    if (Whole) {
        p.drawImage(0, 0, view);
    } else {
        const QRect r =
            QRect(FUpdateRect.Left, FUpdateRect.Top, FUpdateRect.Width(), FUpdateRect.Height()) &
            QRect(0, 0, W, H);
        p.drawImage(r.topLeft(), view, r);
    }
}

void TWinControl::PaintHandler(TMessage& Message) {
    (void)Message;
    if (!FInWidgetPaint || !FWidget) return;
    QPainter p(FWidget);
    const TColor c = ColorToRGB(Color());
    p.fillRect(QRect(FUpdateRect.Left, FUpdateRect.Top, FUpdateRect.Width(), FUpdateRect.Height()),
               QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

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
    bool has = false;
    std::vector<win::RECT> rects = win::WindowRegionRects(FHandle, &has);
    if (!has) {
        FWidget->clearMask();
    } else {
        QRegion region;
        for (const win::RECT& r : rects)
            region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // An empty region hides the whole window; Qt reads an empty mask as
        // "no mask", so mask to a pixel outside the widget instead.
        if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
        FWidget->setMask(region);
    }
    FWidget->update();
}

void TWinControl::StyleChanged(win::LONG OldStyle, win::LONG NewStyle) {
    WindowStyleChanged(OldStyle, NewStyle);
}

void TWinControl::WindowStyleChanged(win::LONG OldStyle, win::LONG NewStyle) {
    (void)OldStyle;
    (void)NewStyle;
}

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
    int index = std::clamp(Value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Parent()->ApplyTabOrder();
}

void TWinControl::SortTabList() {
    std::stable_sort(FTabList.begin(), FTabList.end(), [](TWinControl* a, TWinControl* b) {
        int ka = a->FReadTabOrder >= 0 ? a->FReadTabOrder : INT_MAX;
        int kb = b->FReadTabOrder >= 0 ? b->FReadTabOrder : INT_MAX;
        return ka < kb;
    });
    ApplyTabOrder();
}

void TWinControl::ApplyTabOrder() {
    QWidget* prev = nullptr;
    for (TWinControl* w : FTabList) {
        if (!w->FWidget) continue;
        if (prev) QWidget::setTabOrder(prev, w->FWidget);
        prev = w->FWidget;
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    if (FReadTabOrder >= 0 && Parent()) Parent()->SortTabList();
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    FTabStop = Value;
    if (FHandle) {
        win::LONG style = win::GetWindowLongA(FHandle, win::GWL_STYLE);
        style = Value ? (style | static_cast<win::LONG>(win::WS_TABSTOP))
                      : (style & ~static_cast<win::LONG>(win::WS_TABSTOP));
        win::SetWindowLongA(FHandle, win::GWL_STYLE, style);
    }
    if (FWidget) FWidget->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    Handle();
    FWidget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return FWidget && FWidget->hasFocus();
}

void TWinControl::Invalidate() {
    if (FWidget) FWidget->update();
}

void TWinControl::Update() {
    if (FWidget && FWidget->isVisible()) FWidget->repaint();
}

void TWinControl::MouseUp(int X, int Y) {
    if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) Click();
}

void TWinControl::ColorChanged() {
    Invalidate();
}

void TWinControl::FontChanged() {
    if (FWidget) FWidget->setFont(ToQFont(Font()));
    Invalidate();
}

void TWinControl::TextChanged() {
    if (FWidget && !Parent()) FWidget->setWindowTitle(QString::fromStdString(Text()));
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
        FWidget->setVisible(Visible());
    } else if (Visible() &&
               ((Parent() && Parent()->HandleAllocated()) || (!Parent() && IsTopLevelWindow()))) {
        CreateHandle();
        if (!Parent()) FWidget->show();
    }
}

void TWinControl::EnabledChanged() {
    if (FWidget) FWidget->setEnabled(Enabled());
}

void TWinControl::BoundsChanged() {
    ApplyGeometry();
    if (FHandle) {
        auto w = static_cast<LPARAM>(static_cast<std::uint16_t>(ClientWidth()));
        auto h = static_cast<LPARAM>(static_cast<std::uint16_t>(ClientHeight()));
        Perform(win::WM_SIZE, 0, w | (h << 16));
    }
}

void TWinControl::SetCursor(TCursor Value) {
    TControl::SetCursor(Value);
    if (!FWidget) return;
    if (Value == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(ToQtCursor(Value));
}

// ---- painting without an event loop ---------------------------------------

void TWinControl::CopyPixelsToDC(win::HDC DC, int X, int Y, const std::uint8_t* Bits, int W, int H,
                                 int Stride) {
    if (!DC || !Bits || W <= 0 || H <= 0) return;
    win::BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = win::BI_RGB;
    void* bits = nullptr;
    win::HBITMAP bmp = win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp || !bits) {
        if (bmp) win::DeleteObject(bmp);
        return;
    }
    auto* dst = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < H; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * W * 4,
                    Bits + static_cast<std::size_t>(y) * Stride, static_cast<std::size_t>(W) * 4);
    win::HDC mem = win::CreateCompatibleDC(nullptr);
    win::SelectObject(mem, bmp);
    // Constant alpha 255 without per-pixel alpha: a plain opaque copy.
    win::GdiAlphaBlend(DC, X, Y, W, H, mem, 0, 0, W, H,
                       win::BLENDFUNCTION{win::AC_SRC_OVER, 0, 255, 0});
    win::DeleteDC(mem);
    win::DeleteObject(bmp);
}

void TWinControl::PaintTo(win::HDC DC, int X, int Y) {
    if (!DC) return;
    int w = ClientWidth();
    int h = ClientHeight();
    if (FWidget && !dynamic_cast<WinControlWidget*>(FWidget)) {
        // A native Qt control: let it draw itself (without its children,
        // which follow with their own regions).
        QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
        img.fill(Qt::black);
        FWidget->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        CopyPixelsToDC(DC, X, Y, img.constBits(), w, h, static_cast<int>(img.bytesPerLine()));
    } else {
        win::HBRUSH b = win::CreateSolidBrush(ToColorRef(Color()));
        win::RECT r{X, Y, X + w, Y + h};
        win::FillRect(DC, &r, b);
        win::DeleteObject(b);
    }
    PaintChildrenTo(DC, X, Y);
}

void TWinControl::PaintChildrenTo(win::HDC DC, int X, int Y) {
    for (TControl* c : FControls) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Visible()) continue;
        const int cx = X + w->Left();
        const int cy = Y + w->Top();
        bool hasRegion = false;
        std::vector<win::RECT> rects;
        if (w->FHandle) rects = win::WindowRegionRects(w->FHandle, &hasRegion);
        if (!hasRegion) {
            w->PaintTo(DC, cx, cy);
            continue;
        }
        // Paint aside, then copy only what lies inside the window region.
        const int cw = std::max(w->Width(), 1);
        const int ch = std::max(w->Height(), 1);
        win::BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = cw;
        bi.bmiHeader.biHeight = -ch;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = win::BI_RGB;
        void* bits = nullptr;
        win::HBITMAP bmp =
            win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bmp) continue;
        win::HDC mem = win::CreateCompatibleDC(nullptr);
        win::SelectObject(mem, bmp);
        w->PaintTo(mem, 0, 0);
        for (const win::RECT& r : rects) {
            const int l = std::max<int>(r.left, 0), t = std::max<int>(r.top, 0);
            const int rr = std::min<int>(r.right, cw), bb = std::min<int>(r.bottom, ch);
            if (rr <= l || bb <= t) continue;
            win::GdiAlphaBlend(DC, cx + l, cy + t, rr - l, bb - t, mem, l, t, rr - l, bb - t,
                               win::BLENDFUNCTION{win::AC_SRC_OVER, 0, 255, 0});
        }
        win::DeleteDC(mem);
        win::DeleteObject(bmp);
    }
}

} // namespace vcl
