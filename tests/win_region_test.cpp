// Regions, window handles, window regions and window styles.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <tuple>
#include <vector>

#include "platform/win/WindowHost.h"
#include "platform/win/Windows.h"
#include "tests/win_reference.h"

using namespace win;

// Found by argument-dependent lookup, so they live beside RECT.
namespace win {
// Checks rectangular and rounded regions, the handing over of a region to a window, and the
// reading and writing of window styles. The shape tests build a region, list its rectangles with
// RegionRects and compare them with fixed bands, a table, another region or the answers of
// PtInRegion. The two operators let the assertions compare rectangles edge by edge and print them
// when they differ. The window tests take one handle through a series of calls in which later
// steps rely on the state left by earlier ones, while RecordingHost notes what the window reports.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
} // namespace win

namespace {

// Checks the banding rules and that the rectangles and PtInRegion agree.
void ExpectConsistent(HRGN rgn, int l, int t, int r, int b) {
    const std::vector<RECT> rects = RegionRects(rgn);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_LT(rects[i].left, rects[i].right);
        EXPECT_LT(rects[i].top, rects[i].bottom);
        if (i > 0) {
            const RECT& p = rects[i - 1];
            // Two neighbours with the same top form one band and must share the bottom and leave a
            // gap. {0,0,3,1} followed by {3,0,5,1} fails, since 3 < 3 is false: touching spans
            // have to be one rectangle. A new band may start where the last one ended, but not
            // above it.
            const bool sameBand = p.top == rects[i].top;
            EXPECT_TRUE(sameBand ? (p.bottom == rects[i].bottom && p.right < rects[i].left)
                                 : p.bottom <= rects[i].top)
                << p << " then " << rects[i];
        }
    }
    // The scan goes one pixel past the box on each side, since r and b are already outside it. A
    // box from 0 to 10 is scanned from -1 to 10, so a region that spills over an edge is seen.
    for (int y = t - 1; y <= b; ++y)
        for (int x = l - 1; x <= r; ++x) {
            bool in = false;
            for (const RECT& rc : rects)
                in = in || (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom);
            EXPECT_EQ(PtInRegion(rgn, x, y) != FALSE, in) << x << "," << y;
        }
}

} // namespace

// The right column and the bottom row of the given rectangle stay out, as on
// Windows: (0, 0, 11, 11) makes a 10 x 10 shape. Rows 1 and 2 are cut one
// pixel deeper than a pixel-centre test would cut them.
TEST(RoundRectRegion, TenByTenCircleHasTheseBands) {
    HRGN rgn = CreateRoundRectRgn(0, 0, 11, 11, 10, 10);
    // Row by row the inset is 3, 2, 1, 0, 0, 0, 0, 1, 2, 3. The four full rows, 3 to 6, must come
    // back as the one rectangle {0,3,10,7}: the same pixels split in another way would fail.
    const std::vector<RECT> want = {{3, 0, 7, 1}, {2, 1, 8, 2}, {1, 2, 9, 3}, {0, 3, 10, 7},
                                    {1, 7, 9, 8}, {2, 8, 8, 9}, {3, 9, 7, 10}};
    EXPECT_EQ(RegionRects(rgn), want);
    DeleteObject(rgn);
}

// Every row of every shape the platform's own call was asked for: the
// covered span of each listed row, and nothing on the rows not listed.
TEST(RoundRectRegion, ReferenceTableRowByRow) {
    const auto table = wintest::ReadTable("roundrect-spans.tsv");
    // ReadTable gives no rows when the file cannot be opened, so the test stops here and shows the
    // path instead of going on without cases.
    ASSERT_FALSE(table.empty()) << wintest::ReferencePath("roundrect-spans.tsv");
    using Shape = std::tuple<int, int, int, int, int, int>;
    std::map<Shape, std::map<int, std::pair<int, int>>> shapes;
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), 9u);
        int v[9];
        for (int i = 0; i < 9; ++i)
            v[i] = std::stoi(row[static_cast<std::size_t>(i)]);
        // The first six numbers name the shape, the seventh is the row, and the last two are the
        // span's left and its excluded right. A second line for the same shape and row would
        // replace the first.
        shapes[Shape{v[0], v[1], v[2], v[3], v[4], v[5]}][v[6]] = {v[7], v[8]};
    }
    EXPECT_EQ(shapes.size(), 33u);
    for (const auto& [shape, spans] : shapes) {
        const auto [l, t, r, b, ew, eh] = shape;
        SCOPED_TRACE(::testing::Message()
                     << l << "," << t << "," << r << "," << b << " e " << ew << "x" << eh);
        HRGN rgn = CreateRoundRectRgn(l, t, r, b, ew, eh);
        ASSERT_NE(rgn, nullptr);
        // The rectangles are spread out into rows to match the table: {0,3,10,7} becomes the span
        // 0 to 10 on rows 3, 4, 5 and 6.
        std::map<int, std::pair<int, int>> got;
        for (const RECT& rc : RegionRects(rgn))
            for (int y = rc.top; y < rc.bottom; ++y) {
                // Without this check a second rectangle on a row would overwrite the first in the
                // map, and a split row could pass.
                EXPECT_EQ(got.count(y), 0u) << "two spans on row " << y;
                got[y] = {rc.left, rc.right};
            }
        EXPECT_EQ(got, spans);
        DeleteObject(rgn);
    }
}

// Beyond the table: corners wider than tall and taller than wide, odd and
// even, keep the shape's rules: rows cut no less the nearer they are to the
// top, a corner never reaching past its own half, the widest rows full.
TEST(RoundRectRegion, CornersOfAnySizeNarrowTowardsTheEdges) {
    struct Case {
        int w, h, ew, eh;
    };
    const Case cases[] = {{40, 30, 31, 7},  {40, 30, 4, 29},  {40, 30, 5, 29}, {40, 30, 2, 29},
                          {200, 9, 200, 9}, {9, 200, 9, 200}, {12, 12, 3, 11}, {64, 64, 64, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " e " << c.ew << "x" << c.eh);
        HRGN rgn = CreateRoundRectRgn(0, 0, c.w + 1, c.h + 1, c.ew, c.eh);
        ASSERT_NE(rgn, nullptr);
        std::vector<int> inset(static_cast<std::size_t>(c.h), -1);
        for (const RECT& rc : RegionRects(rgn))
            for (int y = rc.top; y < rc.bottom; ++y) {
                // In a shape 40 wide, a row that starts at 3 must end at 37. A row split in two
                // fails as well, because two separate pieces cannot both be centred.
                ASSERT_EQ(rc.left, c.w - rc.right) << "row " << y << " is not centred";
                inset[static_cast<std::size_t>(y)] = rc.left;
            }
        const int ew = std::min(c.ew, c.w), eh = std::min(c.eh, c.h);
        for (int y = 0; y < c.h; ++y) {
            const int k = std::min(y, c.h - 1 - y); // rows from the nearer edge
            const int in = inset[static_cast<std::size_t>(y)];
            ASSERT_GE(in, 0) << "row " << y << " is empty";
            EXPECT_LE(in, (ew - 1) / 2) << "row " << y;
            // Rows beyond the corner's height must be full. For an ellipse 7 high, (7 + 1) / 2 is
            // 4, so in a shape of 30 rows these are rows 4 to 25.
            if (k >= (eh + 1) / 2) {
                EXPECT_EQ(in, 0) << "row " << y;
            }
            // From the top edge to the middle the inset may shrink or stay but not grow. Below the
            // middle it grows again, so those rows are left out.
            if (y > 0 && y <= c.h / 2) {
                EXPECT_LE(in, inset[static_cast<std::size_t>(y - 1)]) << "row " << y;
            }
        }
        // For an ellipse 2 wide the bound (2 - 1) / 2 is already 0, so a cut in the top row can be
        // asked for only from width 3 on.
        if (ew >= 3) {
            EXPECT_GT(inset[0], 0);
        }
        DeleteObject(rgn);
    }
}

TEST(RoundRectRegion, ShapesAreSymmetricWithCornersOutAndCentreIn) {
    struct Case {
        int l, t, r, b, ew, eh;
        // False where nothing can be cut off: with no ellipse the corners stay square, and (0, 0,
        // 2, 2) leaves a single pixel, which is all four corners at once.
        bool cornersOut;
    };
    const Case cases[] = {
        {0, 0, 351, 18, 8, 8, true},     {0, 0, 20, 10, 20, 10, true}, {5, -3, 12, 9, 6, 4, true},
        {0, 0, 7, 5, 0, 0, false},       {0, 0, 7, 5, 3, 3, true},     {0, 0, 9, 9, 50, 50, true},
        {-10, -10, 11, 30, 13, 7, true}, {0, 0, 2, 2, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.l << "," << c.t << "," << c.r << "," << c.b << " e "
                                          << c.ew << "x" << c.eh);
        HRGN rgn = CreateRoundRectRgn(c.l, c.t, c.r, c.b, c.ew, c.eh);
        const int R = c.r - 1, B = c.b - 1; // the shape leaves out the last column and row
        ASSERT_NE(rgn, nullptr);
        ExpectConsistent(rgn, c.l, c.t, R, B);
        // The given right and bottom edges, and the column and row before them, are outside, as is
        // everything beyond.
        EXPECT_FALSE(PtInRegion(rgn, R, (c.t + B) / 2));
        EXPECT_FALSE(PtInRegion(rgn, c.r, (c.t + B) / 2));
        EXPECT_FALSE(PtInRegion(rgn, (c.l + R) / 2, B));
        EXPECT_FALSE(PtInRegion(rgn, c.l - 1, (c.t + B) / 2));
        EXPECT_TRUE(PtInRegion(rgn, (c.l + R) / 2, (c.t + B) / 2));
        EXPECT_TRUE(PtInRegion(rgn, c.l, (c.t + B) / 2));
        EXPECT_TRUE(PtInRegion(rgn, R - 1, (c.t + B) / 2));
        // These are the outermost covered pixels, not the given coordinates: for (0, 0, 351, 18)
        // they lie in columns 0 and 349 and rows 0 and 16.
        const int corners[4][2] = {{c.l, c.t}, {R - 1, c.t}, {c.l, B - 1}, {R - 1, B - 1}};
        for (const auto& p : corners)
            EXPECT_EQ(PtInRegion(rgn, p[0], p[1]) == FALSE, c.cornersOut) << p[0] << "," << p[1];
        for (int y = c.t; y < B; ++y)
            for (int x = c.l; x < R; ++x) {
                const BOOL in = PtInRegion(rgn, x, y);
                // The mirror column swaps the first and the last covered column: with l 5 and r
                // 12, R is 11, and column 5 is compared with 5 + 11 - 1 - 5 = 10.
                ASSERT_EQ(in, PtInRegion(rgn, c.l + R - 1 - x, y))
                    << "mirror x at " << x << "," << y;
                ASSERT_EQ(in, PtInRegion(rgn, x, c.t + B - 1 - y))
                    << "mirror y at " << x << "," << y;
            }
        EXPECT_EQ(DeleteObject(rgn), TRUE);
    }
}

TEST(RoundRectRegion, EllipseLargerThanTheRectangleIsClamped) {
    HRGN big = CreateRoundRectRgn(0, 0, 11, 11, 1000, 1000);
    HRGN exact = CreateRoundRectRgn(0, 0, 11, 11, 10, 10);
    EXPECT_EQ(RegionRects(big), RegionRects(exact));
    DeleteObject(big);
    DeleteObject(exact);
}

TEST(RoundRectRegion, ExtremeInputsDoNotCrash) {
    const int v[] = {INT_MIN, -1, 0, 1, INT_MAX};
    for (int a : v)
        for (int b : v)
            for (int e : v) {
                HRGN rgn = CreateRoundRectRgn(a, a, b, b, e, e);
                // Too large a corner is refused; anything else is a
                // well-formed region within the clamped coordinates.
                if (rgn == nullptr) {
                    // Of the sizes tried only INT_MAX is above 65536, so a null region for any of
                    // the other four is a failure.
                    EXPECT_GT(e, 1 << 16);
                    continue;
                }
                bool origin = false;
                for (const RECT& rc : RegionRects(rgn)) {
                    EXPECT_LT(rc.left, rc.right);
                    EXPECT_LT(rc.top, rc.bottom);
                    EXPECT_GE(rc.left, -(1 << 27));
                    EXPECT_LE(rc.right, 1 << 27);
                    origin =
                        origin || (rc.left <= 0 && 0 < rc.right && rc.top <= 0 && 0 < rc.bottom);
                }
                EXPECT_EQ(PtInRegion(rgn, 0, 0) != FALSE, origin);
                EXPECT_EQ(DeleteObject(rgn), TRUE);
            }
    HRGN huge = CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0);
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(PtInRegion(huge, 0, 0));
    EXPECT_EQ(RegionRects(huge).size(), 1u);
    DeleteObject(huge);
}

TEST(RectRegion, NormalisesSwappedCorners) {
    // The corners are put in order and the size is kept. Unlike the rounded shape, a rectangle
    // does not lose its last column and row: 1 to 5 stays four columns wide.
    HRGN rgn = CreateRectRgn(5, 6, 1, 2);
    EXPECT_EQ(RegionRects(rgn), (std::vector<RECT>{{1, 2, 5, 6}}));
    HRGN empty = CreateRectRgn(3, 3, 3, 9);
    EXPECT_TRUE(RegionRects(empty).empty());
    EXPECT_FALSE(PtInRegion(empty, 3, 3));
    DeleteObject(rgn);
    DeleteObject(empty);
}

// ----------------------------------------------------------------- windows

namespace {

// Plays the owner of a window and keeps what it is told, so a test can check how often, and with
// which old and new style, a change was reported.
class RecordingHost : public WindowHost {
public:
    void RegionChanged() override { ++regionChanges; }
    void StyleChanged(LONG o, LONG n) override { styles.push_back({o, n}); }
    int regionChanges = 0;
    std::vector<std::pair<LONG, LONG>> styles;
};

} // namespace

TEST(WindowRegion, WindowTakesTheRegionAndFreesTheOldOne) {
    RecordingHost host;
    HWND wnd = CreateWindowHandle(&host, static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    ASSERT_EQ(HostOf(wnd), &host);
    // Starts as true, so the false expected below can only have come from the call.
    bool has = true;
    EXPECT_TRUE(WindowRegionRects(wnd, &has).empty());
    EXPECT_FALSE(has);

    HRGN first = CreateRoundRectRgn(0, 0, 11, 11, 10, 10);
    const std::vector<RECT> shape = RegionRects(first);
    ASSERT_NE(SetWindowRgn(wnd, first, FALSE), 0);
    EXPECT_EQ(host.regionChanges, 1);
    EXPECT_EQ(WindowRegionRects(wnd, &has), shape);
    EXPECT_TRUE(has);
    EXPECT_EQ(DeleteObject(first), FALSE); // the window owns it now

    // Handing over the same region again keeps it alive.
    ASSERT_NE(SetWindowRgn(wnd, first, FALSE), 0);
    // If the window freed its old region without noticing that it is also the new one, the shape
    // would be gone here.
    EXPECT_EQ(WindowRegionRects(wnd, &has), shape);

    HRGN second = CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(SetWindowRgn(wnd, second, TRUE), 0);
    EXPECT_TRUE(RegionRects(first).empty()); // freed by the window
    EXPECT_EQ(DeleteObject(first), FALSE);
    EXPECT_EQ(WindowRegionRects(wnd, nullptr), (std::vector<RECT>{{0, 0, 4, 4}}));

    // GetWindowRgn copies into a region of the caller's.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(wnd, copy), SIMPLEREGION);
    EXPECT_EQ(RegionRects(copy), (std::vector<RECT>{{0, 0, 4, 4}}));
    EXPECT_EQ(DeleteObject(copy), TRUE);

    // A null region takes the shape away.
    ASSERT_NE(SetWindowRgn(wnd, nullptr, FALSE), 0);
    EXPECT_TRUE(RegionRects(second).empty());
    WindowRegionRects(wnd, &has);
    EXPECT_FALSE(has);
    HRGN probe = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetWindowRgn(wnd, probe), ERROR);
    DeleteObject(probe);
    // Four changes: first, first again, second and null. Reading the region adds none.
    EXPECT_EQ(host.regionChanges, 4);
    // The window was given the address of a local host, so the handle is destroyed before that
    // host goes out of scope.
    DestroyWindowHandle(wnd);
}

TEST(WindowRegion, RefusedRegionStaysTheCallers) {
    RecordingHost host;
    HWND a = CreateWindowHandle(&host, 0);
    HWND b = CreateWindowHandle(nullptr, 0);
    HRGN rgn = CreateRectRgn(0, 0, 2, 2);
    ASSERT_NE(SetWindowRgn(a, rgn, FALSE), 0);
    EXPECT_EQ(SetWindowRgn(b, rgn, FALSE), 0); // belongs to a already
    HWND dead = CreateWindowHandle(nullptr, 0);
    DestroyWindowHandle(dead);
    HRGN mine = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(SetWindowRgn(dead, mine, FALSE), 0);
    EXPECT_EQ(SetWindowRgn(nullptr, mine, FALSE), 0);
    EXPECT_EQ(SetWindowRgn(a, reinterpret_cast<HRGN>(a), FALSE), 0);
    EXPECT_EQ(DeleteObject(mine), TRUE);        // still the caller's to delete
    EXPECT_EQ(SetWindowRgn(a, mine, FALSE), 0); // freed now
    // Only the one accepted call counts. The two refusals on this same window, a wrong kind of
    // handle and a freed region, were not reported.
    EXPECT_EQ(host.regionChanges, 1);
    // Destroying the window frees its region.
    DestroyWindowHandle(a);
    EXPECT_TRUE(RegionRects(rgn).empty());
    EXPECT_EQ(HostOf(a), nullptr);
    DestroyWindowHandle(a); // twice is harmless
    DestroyWindowHandle(b);
}

TEST(WindowStyle, SetReturnsThePreviousAndTellsTheHost) {
    RecordingHost host;
    const LONG style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_ENABLESELRANGE |
                                         TBS_FIXEDLENGTH);
    HWND wnd = CreateWindowHandle(&host, style, 0x200);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_STYLE), style);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE), 0x200);
    const LONG cleared = style & ~static_cast<LONG>(TBS_ENABLESELRANGE);
    EXPECT_EQ(SetWindowLongA(wnd, GWL_STYLE, cleared), style);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_STYLE), cleared);
    ASSERT_EQ(host.styles.size(), 1u);
    EXPECT_EQ(host.styles[0], (std::pair<LONG, LONG>{style, cleared}));
    // The extended style is kept apart from the style, and changing it is not reported: the host's
    // list still holds one entry further down.
    EXPECT_EQ(SetWindowLongA(wnd, GWL_EXSTYLE, 0), 0x200);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_EXSTYLE), 0);
    // Unknown index: nothing changes.
    EXPECT_EQ(SetWindowLongA(wnd, 12345, 7), 0);
    EXPECT_EQ(GetWindowLongA(wnd, 12345), 0);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_STYLE), cleared);
    EXPECT_EQ(host.styles.size(), 1u);
    DestroyWindowHandle(wnd);
    EXPECT_EQ(GetWindowLongA(wnd, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongA(wnd, GWL_STYLE, 1), 0);
}

TEST(WindowHandles, ForeignHandlesAreRefused) {
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    int local = 0;
    // Null, a live region, the address of a local and a number that came from no create call. Each
    // must be recognised as not being a window, without being used as one.
    const HWND bad[] = {nullptr, reinterpret_cast<HWND>(rgn), reinterpret_cast<HWND>(&local),
                        reinterpret_cast<HWND>(std::uintptr_t{0x77777})};
    for (HWND w : bad) {
        EXPECT_EQ(HostOf(w), nullptr);
        EXPECT_EQ(GetWindowLongA(w, GWL_STYLE), 0);
        EXPECT_EQ(SetWindowLongA(w, GWL_STYLE, 5), 0);
        // The region is the target of the copy for each bad handle, and in one round the bad
        // handle itself. It must keep its contents throughout.
        EXPECT_EQ(GetWindowRgn(w, rgn), ERROR);
        bool has = true;
        EXPECT_TRUE(WindowRegionRects(w, &has).empty());
        EXPECT_FALSE(has);
        DestroyWindowHandle(w);
    }
    const HRGN badRgn[] = {nullptr, reinterpret_cast<HRGN>(&local)};
    for (HRGN r : badRgn) {
        EXPECT_FALSE(PtInRegion(r, 0, 0));
        EXPECT_TRUE(RegionRects(r).empty());
        EXPECT_EQ(DeleteObject(r), FALSE);
    }
    EXPECT_TRUE(PtInRegion(rgn, 0, 0)); // the region survived being misused
    DeleteObject(rgn);
}
