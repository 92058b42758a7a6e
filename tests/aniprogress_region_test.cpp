// The rounded window region of TKestroAniProgress: its extent, when it is
// applied (value change, resize, window creation) and when it is left alone,
// and a bar that has no parent window yet.
#include "tests/aniprogress_fixture.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/WindowHost.h"

#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <string>
#include <vector>

using namespace anitest;

namespace {

using Spans = std::vector<std::array<int, 4>>;

// Plain arrays compare with ==, so two regions can be checked as whole lists, the order of their
// rectangles included.
Spans Flat(const std::vector<win::RECT>& Rects) {
    Spans out;
    for (const win::RECT& r : Rects)
        out.push_back({r.left, r.top, r.right, r.bottom});
    return out;
}

// R is both the width and the height of the corner ellipse. The rectangles are read out before the
// region is deleted, so the caller has nothing to free.
Spans RoundRect(int Right, int Bottom, int R) {
    win::HRGN rgn = win::CreateRoundRectRgn(0, 0, Right, Bottom, R, R);
    Spans rects = Flat(win::RegionRects(rgn));
    win::DeleteObject(rgn);
    return rects;
}

// Asking for the handle creates the window if there is none yet, so this cannot be used to check
// that a bar has no window.
Spans WindowSpans(Probe& P, bool* Has) {
    return Flat(win::WindowRegionRects(P.Handle(), Has));
}

// The form owns the bar and frees it, which is why Bar is a plain pointer. Building the rig makes
// no window, and the bounds are in place before a test sets the round value.
struct Rig {
    std::unique_ptr<vcl::TForm> Form = MakeForm();
    Probe* Bar = nullptr;
    Rig(int W, int H) {
        Bar = new Probe(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetBounds(5, 5, W, H);
    }
};

TEST(AniProgressRegion, RoundedRegionAskedOnePixelBeyondCoversTheBarExactly) {
    struct Case {
        int W, H, R;
    };
    for (Case c :
         {Case{40, 10, 6}, Case{350, 17, 8}, Case{20, 20, 20}, Case{30, 12, 1}, Case{15, 9, 40}}) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " round " +
                     std::to_string(c.R));
        Rig rig(c.W, c.H);
        rig.Bar->SetRoundValue(c.R);
        ASSERT_TRUE(rig.Bar->HandleAllocated()) << "setting the value makes the window";
        bool has = false;
        const Spans spans = WindowSpans(*rig.Bar, &has);
        ASSERT_TRUE(has);
        // A 40 x 10 bar must have the region made for 41 x 11. The next line makes sure that a
        // region made for 40 x 10 would not pass for it.
        EXPECT_EQ(spans, RoundRect(c.W + 1, c.H + 1, c.R));
        EXPECT_NE(spans, RoundRect(c.W, c.H, c.R));

        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first. It is the test's own and is deleted at the end of the pass.
        win::HRGN copy = win::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(win::GetWindowRgn(rig.Bar->Handle(), copy), win::ERROR);
        const int mid = c.H / 2;
        // While the rounding is smaller than the height, the sides keep a straight piece at half
        // height and the outer columns belong to the region there. For 20 x 20 round 20 and 15 x 9
        // round 40 the curves take the whole side, so this is not asked.
        if (c.R < c.H) {
            EXPECT_TRUE(win::PtInRegion(copy, 0, mid));
            EXPECT_TRUE(win::PtInRegion(copy, c.W - 1, mid)) << "the bar's last column";
        }
        // Column W and row H are the first ones outside the bar. For 40 x 10 these are column 40
        // and row 10, while row 9 still belongs to the region.
        EXPECT_FALSE(win::PtInRegion(copy, c.W, mid));
        EXPECT_FALSE(win::PtInRegion(copy, c.W / 2, c.H));
        EXPECT_TRUE(win::PtInRegion(copy, c.W / 2, c.H - 1));
        // A rounding of 1 is too small to count on a missing corner pixel.
        if (c.R >= 4) {
            EXPECT_FALSE(win::PtInRegion(copy, 0, 0)) << "corner cut off";
        }
        win::DeleteObject(copy);
    }
}

TEST(AniProgressRegion, ResizeReappliesTheRegionForTheNewSize) {
    Rig rig(40, 10);
    rig.Bar->SetRoundValue(6);
    struct Size {
        int W, H;
    };
    // The sizes grow, shrink and end at nothing. Even at 0 x 0 the window keeps a region, the one
    // made for 1 x 1, and each resize passes through the region code once.
    for (Size s : {Size{60, 10}, Size{60, 16}, Size{12, 4}, Size{0, 0}}) {
        SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
        rig.Bar->ResetCounts();
        rig.Bar->SetBounds(5, 5, s.W, s.H);
        EXPECT_EQ(rig.Bar->RegionPasses, 1);
        bool has = false;
        EXPECT_EQ(WindowSpans(*rig.Bar, &has), RoundRect(s.W + 1, s.H + 1, 6));
        EXPECT_TRUE(has);
    }
}

TEST(AniProgressRegion, ZeroLeavesTheLastRegionAndIsNeverApplied) {
    Rig rig(40, 10);
    rig.Bar->SetRoundValue(8);
    const Spans applied = RoundRect(41, 11, 8);
    rig.Bar->SetRoundValue(0);
    bool has = false;
    EXPECT_EQ(WindowSpans(*rig.Bar, &has), applied);
    rig.Bar->SetWidth(70); // no longer followed
    EXPECT_EQ(WindowSpans(*rig.Bar, &has), applied);
    EXPECT_TRUE(has);
    // The value passed differs from the stored 0, so the setter does not return early, yet the
    // stored result is again 0 and the window keeps its old shape.
    rig.Bar->SetRoundValue(-4); // stored as 0, region untouched
    EXPECT_EQ(rig.Bar->RoundValue(), 0);
    EXPECT_EQ(WindowSpans(*rig.Bar, &has), applied);

    // A new window gets no region while the value is 0.
    rig.Bar->DestroyHandle();
    rig.Bar->ResetCounts();
    rig.Bar->Handle();
    // Called only for the flag, as the region went with the old window.
    WindowSpans(*rig.Bar, &has);
    EXPECT_FALSE(has);
    EXPECT_EQ(rig.Bar->RegionPasses, 0);
}

TEST(AniProgressRegion, WindowCreationAppliesTheRegionOnce) {
    Rig rig(40, 10);
    rig.Bar->SetRoundValue(6);
    rig.Bar->DestroyHandle();
    rig.Bar->SetBounds(5, 5, 50, 12); // no window: nothing to shape yet
    rig.Bar->ResetCounts();
    rig.Bar->Handle();
    // The size changed while there was no window, so this one pass at creation has to use the new
    // 50 x 12 and not the size the old window had.
    EXPECT_EQ(rig.Bar->RegionPasses, 1);
    bool has = false;
    EXPECT_EQ(WindowSpans(*rig.Bar, &has), RoundRect(51, 13, 6));
    EXPECT_TRUE(has);
}

TEST(AniProgressRegion, SettingTheValueOnABarWithoutWindowMakesItAndShapesIt) {
    Rig rig(40, 10);
    ASSERT_FALSE(rig.Bar->HandleAllocated());
    rig.Bar->ResetCounts();
    rig.Bar->SetRoundValue(5);
    EXPECT_TRUE(rig.Bar->HandleAllocated());
    EXPECT_TRUE(rig.Form->HandleAllocated()) << "the parent's window comes first";
    bool has = false;
    EXPECT_EQ(WindowSpans(*rig.Bar, &has), RoundRect(41, 11, 5));
    EXPECT_TRUE(has);
}

TEST(AniProgressRegion, WithoutParentWindowTheErrorReachesTheCallerAndTheValueWaits) {
    std::unique_ptr<vcl::TForm> form = MakeForm();
    auto* bar = new Probe(form.get()); // owned, not parented
    bar->SetBounds(0, 0, 30, 8);
    // The value is stored before the window is asked for, so the exception leaves 5 behind.
    // Setting 5 again therefore does not retry, and the shape comes only when the window is made.
    EXPECT_THROW(bar->SetRoundValue(5), vcl::Exception);
    EXPECT_EQ(bar->RoundValue(), 5);
    EXPECT_FALSE(bar->HandleAllocated());
    EXPECT_NO_THROW(bar->SetRoundValue(5)) << "same value: returns at once";
    EXPECT_NO_THROW(bar->SetBounds(0, 0, 36, 9)) << "resizing a bar without window shapes nothing";

    bar->ResetCounts();
    bar->SetParent(form.get());
    bar->Handle();
    EXPECT_EQ(bar->RegionPasses, 1);
    bool has = false;
    // The region follows the 36 x 9 set while the bar had no window, not the 30 x 8 it had when
    // the value was given.
    EXPECT_EQ(WindowSpans(*bar, &has), RoundRect(37, 10, 5));
    EXPECT_TRUE(has);
}

} // namespace

namespace {

// A rounded bar at the ends of the int range gets its window and its shape:
// the properties keep the values given, and the window system is handed
// only a geometry it can add up (the sanitizer build checks the sums).
TEST(AniProgressRegion, ExtremeBoundsKeepTheirValuesInAWindow) {
    struct Case {
        int L, T, W, H;
    };
    // In these cases the left edge plus the width, or the width plus the one extra pixel, would
    // pass the end of int, as with INT_MAX - 5 and a width of 40.
    for (Case c : {Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN, INT_MIN, INT_MAX, 20},
                   Case{INT_MAX - 5, 0, 40, 10}, Case{0, 0, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.L) + "," + std::to_string(c.T) + " " + std::to_string(c.W) +
                     "x" + std::to_string(c.H));
        Rig rig(10, 10);
        // The window is made at a harmless size first, so that the extreme bounds arrive as a
        // resize of a rounded bar with a live window.
        rig.Bar->SetRoundValue(6);
        ASSERT_TRUE(rig.Bar->HandleAllocated());
        rig.Bar->SetBounds(c.L, c.T, c.W, c.H);
        EXPECT_EQ(rig.Bar->Left(), c.L);
        EXPECT_EQ(rig.Bar->Top(), c.T);
        EXPECT_EQ(rig.Bar->Width(), c.W);
        EXPECT_EQ(rig.Bar->Height(), c.H);
    }
}

} // namespace
