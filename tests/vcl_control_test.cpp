// Controls and their windows: resize notification, window creation through
// Dispatch, parent links for colour and font, painting (coalescing, double
// buffering, PaintTo) and window regions as seen in a grab of the form.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// Drives controls and forms through their public calls and checks the outcome from three sides:
// the control's own properties, the style bits behind its window handle, and the Qt widget.
// TStripes is the probe most tests place on a form; it logs what reaches it and paints a pattern
// that StripeAt can predict for a given column and width. Tests that read widget pixels show the
// form and pump ProcessEvents before grabbing, while the PaintTo tests draw straight into a bitmap
// with no event loop. Child controls are created with a form on the stack as owner, so tests
// rarely delete them.
void ProcessEvents() {
    // Handling one event can post another, such as a paint after a show, hence several passes. A
    // pass ends when the queue is empty or after about 20 ms, so an idle call costs little.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Paints four vertical stripes in distinct colours and counts what happens
// to it: Paint calls, Resize calls and every message through Dispatch.
class TStripes : public TCustomControl {
public:
    explicit TStripes(TComponent* owner) : TCustomControl(owner) {}
    // TColor keeps red in the low byte, so 0x0000C0 is a dark red and 0xC00000 a dark blue. The
    // 0xC0 level also keeps the first stripe distinct from clRed (0xFF), the form colour in the
    // region test.
    static constexpr TColor kStripe[4] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};

    int Paints = 0;
    int Resizes = 0;
    std::vector<Cardinal> Messages;
    // Pairs of old and new style, in order of arrival; the window test reads the new one from the
    // last pair.
    std::vector<std::pair<win::LONG, win::LONG>> StyleChanges;

    // Logs before handing on, so the order stays that of arrival even if handling one message
    // sends another. The inherited call has to stay: painting is routed through here too.
    void Dispatch(void* message) override {
        Messages.push_back(static_cast<TMessage*>(message)->Msg);
        TCustomControl::Dispatch(message);
    }
    // Counts over the control's whole life; a test interested in one stretch takes the difference
    // of two counts.
    int Count(Cardinal msg) const {
        return static_cast<int>(std::count(Messages.begin(), Messages.end(), msg));
    }

protected:
    // Neighbouring stripes share the edge w * i / 4, so rounding leaves neither gap nor overlap.
    // With w = 37 the edges are 0, 9, 18, 27 and 37, which makes the last stripe one column wider.
    void Paint() override {
        ++Paints;
        const int w = ClientWidth();
        for (int i = 0; i < 4; ++i) {
            Canvas()->Brush()->SetColor(kStripe[i]);
            Canvas()->FillRect(Rect(w * i / 4, 0, w * (i + 1) / 4, ClientHeight()));
        }
    }
    void Resize() override {
        ++Resizes;
        TCustomControl::Resize();
    }
    void WindowStyleChanged(win::LONG o, win::LONG n) override { StyleChanges.emplace_back(o, n); }
};

// Resolves system colours to real ones first, then swaps the byte order: 0x0000C0 becomes
// qRgb(192, 0, 0). The result has full alpha, which is why callers mask both sides with 0xFFFFFF.
QRgb ToQRgb(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The stripe expected at column x of a TStripes of width w.
TColor StripeAt(int x, int w) {
    // Must use the same integer edges as TStripes::Paint. For w = 37, column 8 is still stripe 0
    // and column 9 is stripe 1.
    for (int i = 0; i < 4; ++i)
        if (x < w * (i + 1) / 4) return TStripes::kStripe[i];
    // Reached only for x at or beyond w; black is no stripe colour, so such a column cannot match
    // by accident.
    return clBlack;
}

TEST(ControlResize, EverySizeChangeCallsResizeAlsoWithoutAWindow) {
    TStripes c(nullptr);
    int events = 0;
    c.OnResize = [&](TObject*) { ++events; };
    struct Step {
        const char* what;
        std::function<void()> act;
        int resizes;
    };
    // The steps run in order on one control and each builds on the size left by the one before.
    // "same width" is no change only because the first step left 50, and the last step counts once
    // because the width goes from 60 to 0. Changing both sizes in one SetBounds is a single
    // Resize.
    const Step steps[] = {
        {"width", [&] { c.SetWidth(50); }, 1},
        {"same width", [&] { c.SetWidth(50); }, 0},
        {"height", [&] { c.SetHeight(20); }, 1},
        {"move only", [&] { c.SetBounds(5, 6, 50, 20); }, 0},
        {"bounds with size", [&] { c.SetBounds(5, 6, 60, 21); }, 1},
        {"negative width clamps to 0", [&] { c.SetWidth(-3); }, 1},
    };
    for (const Step& s : steps) {
        const int before = c.Resizes;
        s.act();
        EXPECT_EQ(c.Resizes - before, s.resizes) << s.what;
    }
    EXPECT_EQ(c.Width(), 0);
    EXPECT_EQ(events, c.Resizes);
    // No step may have created a window as a side effect, or the test would not show that Resize
    // works without one.
    EXPECT_FALSE(c.HandleAllocated());
}

TEST(ControlResize, ClientRectFollowsTheSize) {
    TStripes c(nullptr);
    c.SetBounds(3, 4, 30, 12);
    EXPECT_EQ(c.ClientRect(), Rect(0, 0, 30, 12));
    // BoundsRect is in the parent's coordinates with exclusive right and bottom: 3 + 30 = 33 and 4
    // + 12 = 16.
    EXPECT_EQ(c.BoundsRect(), Rect(3, 4, 33, 16));
}

TEST(ControlWindow, HandleCreationSendsWmCreateOnceThroughDispatch) {
    TForm form(nullptr);
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 40, 10);
    EXPECT_FALSE(form.HandleAllocated());
    // Windows are made on demand: neither SetParent nor SetBounds made one under this hidden form,
    // and asking for the child's handle makes the form's as well.
    win::HWND h = c->Handle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(form.HandleAllocated()) << "the parent's window comes first";
    EXPECT_EQ(c->Count(win::WM_CREATE), 1);
    // A second request returns the stored handle and must not run creation again.
    EXPECT_EQ(c->Handle(), h);
    EXPECT_EQ(c->Count(win::WM_CREATE), 1);
    ASSERT_NE(vcl::QtWidget(c), nullptr);
    EXPECT_EQ(vcl::QtWidget(c)->parentWidget(), vcl::QtWidget(&form));
    // The bounds were set before the widget existed, so creation has to apply them.
    EXPECT_EQ(vcl::QtWidget(c)->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(win::HostOf(h) != nullptr, true);

    const win::LONG style = win::GetWindowLongA(h, win::GWL_STYLE);
    EXPECT_TRUE(style & win::WS_CHILD);
    EXPECT_TRUE(style & win::WS_VISIBLE);
    EXPECT_FALSE(style & win::WS_TABSTOP);
    // Changing the property on a live window updates its style in place and reports the change
    // through WindowStyleChanged.
    c->SetTabStop(true);
    EXPECT_TRUE(win::GetWindowLongA(h, win::GWL_STYLE) & win::WS_TABSTOP);
    ASSERT_FALSE(c->StyleChanges.empty());
    EXPECT_EQ(c->StyleChanges.back().second & win::WS_TABSTOP,
              static_cast<win::LONG>(win::WS_TABSTOP));
}

TEST(ControlWindow, MissingParentWindowRaises) {
    TStripes orphan(nullptr);
    orphan.SetName("Orphan1");
    // Caught by hand instead of with EXPECT_THROW because the text, including the control's name,
    // is checked too.
    try {
        orphan.Handle();
        FAIL() << "a control without a parent got a window";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Control 'Orphan1' has no parent window");
    }
    // A refused creation leaves nothing half made: no handle, and no WM_CREATE sent.
    EXPECT_FALSE(orphan.HandleAllocated());
    EXPECT_EQ(orphan.Count(win::WM_CREATE), 0);
    // A form is a top-level window, so it needs no parent.
    TForm form(nullptr);
    EXPECT_NO_THROW(form.Handle());
}

TEST(ControlWindow, DestroyingTheControlDestroysItsWindow) {
    TForm form(nullptr);
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    win::HWND h = c->Handle();
    QWidget* widget = vcl::QtWidget(c);
    ASSERT_EQ(vcl::QtWidget(&form)->findChildren<QWidget*>().size(), 1);
    // The form owns this control, so deleting it directly must also take it off the form's lists;
    // otherwise the form would still refer to it when it is destroyed.
    delete c;
    // The old handle is used only as a key for the lookup, which must no longer find a host.
    EXPECT_EQ(win::HostOf(h), nullptr);
    EXPECT_TRUE(vcl::QtWidget(&form)->findChildren<QWidget*>().empty());
    (void)widget;
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST(ControlWindow, ReparentingMovesTheWidgetAndRefusesCycles) {
    TForm form(nullptr);
    auto* a = new TStripes(&form);
    auto* b = new TStripes(&form);
    a->SetParent(&form);
    b->SetParent(&form);
    // Only the form's handle is requested, yet the next check expects b to have a widget: visible
    // children get their windows along with the form's.
    form.Handle();
    ASSERT_NE(vcl::QtWidget(b), nullptr);
    b->SetParent(a);
    EXPECT_EQ(vcl::QtWidget(b)->parentWidget(), vcl::QtWidget(a));
    EXPECT_EQ(a->ControlCount(), 1);
    // b is already inside a, so this would close a loop; the next line tries the shortest loop, a
    // control inside itself.
    EXPECT_THROW(a->SetParent(b), Exception);
    EXPECT_THROW(a->SetParent(a), Exception);
    // A refused SetParent must leave the previous parent in place.
    EXPECT_EQ(a->Parent(), &form);
}

TEST(ControlWindow, VisibleAndEnabledReachTheWidgetAndTheStyle) {
    TForm form(nullptr);
    // Shown before the child is added, so that SetParent alone has to create the window.
    form.Show();
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    ASSERT_TRUE(c->HandleAllocated()) << "a visible child of a shown form gets its window at once";
    win::HWND h = c->Handle();
    EXPECT_TRUE(vcl::QtWidget(c)->isVisible());
    c->SetVisible(false);
    EXPECT_FALSE(vcl::QtWidget(c)->isVisible());
    EXPECT_FALSE(win::GetWindowLongA(h, win::GWL_STYLE) & win::WS_VISIBLE);
    EXPECT_FALSE(c->Showing());
    c->SetVisible(true);
    EXPECT_TRUE(vcl::QtWidget(c)->isVisible());
    EXPECT_TRUE(win::GetWindowLongA(h, win::GWL_STYLE) & win::WS_VISIBLE);
    c->SetEnabled(false);
    EXPECT_FALSE(vcl::QtWidget(c)->isEnabled());
    EXPECT_FALSE(c->CanFocus());
    c->SetEnabled(true);
    EXPECT_TRUE(vcl::QtWidget(c)->isEnabled());

    // A hidden child gets no window until it is shown.
    auto* later = new TStripes(&form);
    // Hidden before it gets its parent; in the other order SetParent would create the window at
    // once, as it did for c.
    later->SetVisible(false);
    later->SetParent(&form);
    EXPECT_FALSE(later->HandleAllocated());
    later->SetVisible(true);
    EXPECT_TRUE(later->HandleAllocated());
    EXPECT_EQ(later->Count(win::WM_CREATE), 1);
    form.Close();
}

TEST(ControlParentLinks, ParentColorFollowsTheParent) {
    TForm form(nullptr);
    auto* outer = new TStripes(&form);
    auto* inner = new TStripes(&form);
    outer->SetParent(&form);
    inner->SetParent(outer);
    EXPECT_EQ(outer->Color(), clBtnFace);
    EXPECT_EQ(inner->Color(), clBtnFace);

    // Neither control has a colour of its own yet, so the change travels form to outer to inner.
    form.SetColor(clTeal);
    EXPECT_EQ(outer->Color(), clTeal);
    EXPECT_EQ(inner->Color(), clTeal) << "followed through the middle control";

    // Setting a colour cuts outer's own link, while inner stays linked and now follows outer.
    outer->SetColor(clRed);
    EXPECT_FALSE(outer->ParentColor());
    EXPECT_EQ(inner->Color(), clRed);
    form.SetColor(clNavy);
    EXPECT_EQ(outer->Color(), clRed);

    // Linking again takes the parent's present colour, navy, which was set while the link was cut,
    // and passes it on to inner.
    outer->SetParentColor(true);
    EXPECT_EQ(outer->Color(), clNavy);
    EXPECT_EQ(inner->Color(), clNavy);

    // Cutting the link this way keeps the colour last followed, so the later lime does not arrive.
    inner->SetParentColor(false);
    form.SetColor(clLime);
    EXPECT_EQ(inner->Color(), clNavy);
}

TEST(ControlParentLinks, ParentFontFollowsTheParent) {
    TForm form(nullptr);
    auto* c = new TStripes(&form);
    EXPECT_TRUE(c->ParentFont());
    c->SetParent(&form);
    EXPECT_EQ(c->Font()->Height(), -11);
    EXPECT_EQ(c->Font()->Name(), "MS Sans Serif");
    form.Font()->SetHeight(-15);
    EXPECT_EQ(c->Font()->Height(), -15);
    EXPECT_TRUE(c->ParentFont()) << "following the parent keeps the link";

    // Editing the control's own font cuts the link but keeps the values copied so far, hence the
    // height stays -15 when the form goes to -20.
    c->Font()->SetStyle({fsBold});
    EXPECT_FALSE(c->ParentFont());
    form.Font()->SetHeight(-20);
    EXPECT_EQ(c->Font()->Height(), -15);

    // The whole font is taken over again, so the bold style is lost along with the old height.
    c->SetParentFont(true);
    EXPECT_EQ(c->Font()->Height(), -20);
    EXPECT_TRUE(c->Font()->Style().Empty());
}

TEST(ControlPaint, SeveralInvalidatesGiveOnePaint) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 40);
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 80, 20);
    form.Show();
    // Lets the paints caused by showing finish, so they cannot leak into the counts below.
    ProcessEvents();
    EXPECT_GE(c->Paints, 1) << "showing paints once";

    c->Paints = 0;
    ProcessEvents();
    EXPECT_EQ(c->Paints, 0) << "no paint without a request";

    const int paintMessages = c->Count(win::WM_PAINT);
    c->Invalidate();
    c->Invalidate();
    c->Invalidate();
    // Checked before events are pumped: the three requests must still be pending here and merge
    // into one paint later.
    EXPECT_EQ(c->Paints, 0) << "Invalidate only marks";
    ProcessEvents();
    EXPECT_EQ(c->Paints, 1);
    EXPECT_EQ(c->Count(win::WM_PAINT) - paintMessages, 1) << "the paint is routed through Dispatch";
    form.Close();
}

TEST(ControlPaint, DoubleBufferedAndDirectPaintingGiveTheSamePixels) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 120, 60);
    auto* direct = new TStripes(&form);
    auto* buffered = new TStripes(&form);
    direct->SetParent(&form);
    buffered->SetParent(&form);
    // A width of 37 does not divide by four, so any difference in rounding or offset between the
    // two ways of painting shows up at a stripe edge.
    direct->SetBounds(0, 0, 37, 9);
    buffered->SetBounds(0, 20, 37, 9);
    buffered->SetDoubleBuffered(true);
    form.Show();
    ProcessEvents();
    const QImage a = vcl::QtWidget(direct)->grab().toImage();
    const QImage b = vcl::QtWidget(buffered)->grab().toImage();
    // The size is asserted first, since the loops below read pixels up to (36, 8).
    ASSERT_EQ(a.size(), QSize(37, 9));
    ASSERT_EQ(b.size(), QSize(37, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x) {
            ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, b.pixel(x, y) & 0xFFFFFF) << x << "," << y;
            ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, ToQRgb(StripeAt(x, 37)) & 0xFFFFFF)
                << x << "," << y;
        }
    form.Close();
}

TEST(ControlPaint, BackgroundIsErasedInColorBeforePaint) {
    // A control that paints nothing shows its colour.
    TForm form(nullptr);
    form.SetColor(clYellow);
    // The plain base class with no Paint of its own; its yellow comes from the form through the
    // parent colour link.
    auto* c = new TCustomControl(&form);
    c->SetParent(&form);
    c->SetBounds(0, 0, 6, 4);
    TBitmap out;
    out.SetPixelFormat(pf32bit);
    out.SetSize(6, 4);
    c->PaintTo(out.Canvas()->Handle(), 0, 0);
    for (int x = 0; x < 6; ++x) {
        // A pf32bit pixel is stored blue, green, red, so clYellow (0x00FFFF) reads as 00, FF, FF.
        // Row 3 is the last one, which shows that the erase reaches the bottom edge.
        const std::uint8_t* p = out.ScanLine(3) + x * 4;
        EXPECT_EQ(p[0], 0x00);
        EXPECT_EQ(p[1], 0xFF);
        EXPECT_EQ(p[2], 0xFF);
    }
}

TEST(ControlPaint, PaintToDrawsControlAndChildrenWithoutAnEventLoop) {
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 30, 12);
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    c->SetBounds(2, 3, 20, 5);
    TBitmap out;
    out.SetPixelFormat(pf32bit);
    out.SetSize(40, 20);
    // With the offset (5, 1) the 30 by 12 form covers columns 5 to 34 and rows 1 to 12, and the
    // control inside it columns 7 to 26 and rows 4 to 8.
    form.PaintTo(out.Canvas()->Handle(), 5, 1);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = out.ScanLine(y) + x * 4;
        // Puts the blue, green and red bytes back in TColor order, with red lowest.
        return static_cast<TColor>(p[0] << 16 | p[1] << 8 | p[2]);
    };
    EXPECT_EQ(at(5, 1), clWhite); // form corner
    EXPECT_EQ(at(34, 12), clWhite);
    EXPECT_EQ(at(35, 12), clBlack) << "outside the form: untouched";
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(at(5 + 2 + x, 1 + 3 + 2), StripeAt(x, 20)) << x;
    // Column 27 is the first one to the right of the control, where the form's own colour must
    // show.
    EXPECT_EQ(at(5 + 2 + 20, 1 + 3), clWhite);
    // PaintTo paints during the call itself, exactly once, and leaves no request behind.
    EXPECT_EQ(c->Paints, 1);
    EXPECT_FALSE(c->HandleAllocated()) << "PaintTo needs no window";
}

TEST(ControlRegion, WindowRegionShowsTheParentOutside) {
    TForm form(nullptr);
    form.SetColor(clRed);
    form.SetBounds(0, 0, 40, 20);
    auto* c = new TStripes(&form);
    c->SetParent(&form);
    c->SetBounds(4, 2, 16, 8);
    form.Show();
    // Only columns 4..11 of the control, rows 0..7.
    win::HRGN rgn = win::CreateRectRgn(4, 0, 12, 8);
    ASSERT_NE(win::SetWindowRgn(c->Handle(), rgn, win::FALSE), 0);
    ProcessEvents();
    const QImage grab = vcl::QtWidget(&form)->grab().toImage();
    auto px = [&](int x, int y) { return grab.pixel(x, y) & 0xFFFFFF; };
    for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 4 && x < 12;
        // Outside the region the form behind must show, not the control's own background.
        const QRgb want = inside ? ToQRgb(StripeAt(x, 16)) : ToQRgb(clRed);
        EXPECT_EQ(px(4 + x, 2 + 3), want & 0xFFFFFF) << "column " << x;
    }
    // The same through PaintTo.
    TBitmap out;
    out.SetPixelFormat(pf32bit);
    out.SetSize(40, 20);
    form.PaintTo(out.Canvas()->Handle(), 0, 0);
    for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 4 && x < 12;
        // Row 5 is row 3 of the control, the same one the grab was checked on.
        const std::uint8_t* p = out.ScanLine(5) + (4 + x) * 4;
        const TColor got = p[0] << 16 | p[1] << 8 | p[2];
        EXPECT_EQ(got, inside ? StripeAt(x, 16) : clRed) << "column " << x;
    }
    // Removing the region shows the whole control again.
    ASSERT_NE(win::SetWindowRgn(c->Handle(), nullptr, win::FALSE), 0);
    ProcessEvents();
    const QImage again = vcl::QtWidget(&form)->grab().toImage();
    // This is column 0 of the control, which the region had cut off; it now has to be the dark red
    // of stripe 0 rather than the form's full red.
    EXPECT_EQ(again.pixel(4, 5) & 0xFFFFFF, ToQRgb(StripeAt(0, 16)) & 0xFFFFFF);
    form.Close();
}

// A control that stores its TabOrder, and so holds a place in the tab order.
class TTabbed : public TCustomControl {
public:
    // Declares the ClassInfo that is defined below the class.
    VCL_CLASSINFO()
    explicit TTabbed(TComponent* owner) : TCustomControl(owner) {}
};

// Built once, on first use, and linked to the base class's info. Publishing TabOrder is what earns
// instances a place in the tab order; TStripes publishes nothing and gets none.
const TClassInfo& TTabbed::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TTabbed>("TTabbed", &TCustomControl::ClassInfo())
            .Publish("TabOrder")
            .Build();
    return info;
}

TEST(ControlTabs, OnlyControlsThatStoreTheirTabOrderHoldAPlace) {
    TForm form(nullptr);
    auto* stripes = new TStripes(&form);
    auto* tabbed = new TTabbed(&form);
    stripes->SetParent(&form);
    tabbed->SetParent(&form);
    // The control without a place reports -1 and uses up no number, so tabbed gets 0 although it
    // was added second.
    EXPECT_EQ(stripes->TabOrder(), -1);
    EXPECT_EQ(tabbed->TabOrder(), 0);
}

TEST(ControlTabs, TabOrderMovesAndStreamOrderIsSortedWhenLoaded) {
    TForm form(nullptr);
    auto* a = new TTabbed(&form);
    auto* b = new TTabbed(&form);
    auto* c = new TTabbed(&form);
    for (TTabbed* s : {a, b, c})
        s->SetParent(&form);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 2);
    // Moving c to the front pushes the others back by one: the order becomes c, a, b.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    // A value past the end is limited to the last place, 2 for three controls, and the order is a,
    // b, c again.
    c->SetTabOrder(99);
    EXPECT_EQ(c->TabOrder(), 2);

    // As a stream sets them: values arrive out of order while reading.
    const int wanted[3] = {2, 0, 1};
    TTabbed* all[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // The reading state is set around the assignment to mimic a control being loaded from a
        // stream.
        all[i]->SetReading(true);
        all[i]->SetTabOrder(wanted[i]);
        all[i]->SetReading(false);
    }
    // A second pass, once all three have their values, because the final place of one depends on
    // those of the others.
    for (TTabbed* s : all)
        s->Loaded();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(all[i]->TabOrder(), wanted[i]) << i;
}

TEST(FormBasics, DefaultsAndClientSize) {
    TForm form(nullptr);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_FALSE(form.ParentColor());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    form.SetClientWidth(394);
    form.SetClientHeight(217);
    form.SetCaption("Title");
    form.Show();
    EXPECT_TRUE(form.Visible());
    ASSERT_NE(vcl::QtWidget(&form), nullptr);
    // The widget's size is the client size, without any frame, and it was set before the window
    // existed.
    EXPECT_EQ(vcl::QtWidget(&form)->size(), QSize(394, 217));
    EXPECT_EQ(vcl::QtWidget(&form)->windowTitle(), QString("Title"));
    int closes = 0;
    form.OnClose = [&](TObject*) { ++closes; };
    form.Close();
    EXPECT_FALSE(form.Visible());
    // Closing hides the form but keeps its widget, which is still used here.
    EXPECT_FALSE(vcl::QtWidget(&form)->isVisible());
    EXPECT_EQ(closes, 1);
}

} // namespace
