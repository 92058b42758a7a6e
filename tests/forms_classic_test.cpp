// The standard controls look and act as their classic counterparts do: the
// group box's frame and caption, the track bar's plain channel and keys, the
// drop-down list's place and rows, the check box's hit area, which control a
// click focuses, and the base properties a form file may store.
#include "platform/vcl/QtBridge.h"
#include "tests/forms_support.h"

#include "platform/vcl/FormWriter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace formtest {
namespace {

// Builds a fresh form from one text for each fixture test, drives its Qt widgets with synthetic
// clicks and keys, and compares the result with fixed positions, pixel colours and logged events.
// Tests change state through the component side and read it back through the widget behind it, or
// the other way round, so both sides must stay in step. Handlers named in the text record what
// they received in the form's Handled list. Many expected numbers below repeat values from this
// text, such as position 118, item height 13 or the box's top 187, so a change here needs matching
// changes there.
const char* const kForm = "object Form1: TProbeForm\n"
                          "  ClientWidth = 394\n"
                          "  ClientHeight = 217\n"
                          "  Color = clBtnFace\n"
                          "  Font.Height = -11\n"
                          "  object Label1: TLabel\n"
                          "    Left = 112\n"
                          "    Top = 190\n"
                          "    Caption = 'Text alignment:'\n"
                          "  end\n"
                          "  object TrackBar1: TTrackBar\n"
                          "    Left = 120\n"
                          "    Top = 160\n"
                          "    Width = 261\n"
                          "    Height = 22\n"
                          "    Max = 350\n"
                          "    Position = 118\n"
                          "    TabOrder = 0\n"
                          "    TickStyle = tsNone\n"
                          "    OnChange = TrackBar1Change\n"
                          "  end\n"
                          "  object CheckBox1: TCheckBox\n"
                          "    Left = 16\n"
                          "    Top = 178\n"
                          "    Width = 90\n"
                          "    Height = 17\n"
                          "    Caption = 'Box'\n"
                          "    TabOrder = 1\n"
                          "    OnClick = CheckBox1Click\n"
                          "  end\n"
                          "  object GroupBox1: TGroupBox\n"
                          "    Left = 8\n"
                          "    Top = 8\n"
                          "    Width = 377\n"
                          "    Height = 83\n"
                          "    Caption = 'TKestroProgress'\n"
                          "    TabOrder = 2\n"
                          "    object Bar1: TCustomControl\n"
                          "      Left = 13\n"
                          "      Top = 20\n"
                          "      Width = 350\n"
                          "      Height = 20\n"
                          "    end\n"
                          "  end\n"
                          "  object ComboBox1: TComboBox\n"
                          "    Left = 191\n"
                          "    Top = 187\n"
                          "    Width = 97\n"
                          "    Height = 21\n"
                          "    Style = csDropDownList\n"
                          "    ItemHeight = 13\n"
                          "    Items.Strings = (\n"
                          "      'Left'\n"
                          "      'Right'\n"
                          "      'Center'\n"
                          "      'Position')\n"
                          "    ItemIndex = 3\n"
                          "    TabOrder = 3\n"
                          "  end\n"
                          "end\n";

// Gives every test its own shown form, so no position, focus or logged event carries over from one
// test to the next. The widget accessors cast on each call and return null when the widget has
// another type; the tests mostly use them unchecked.
class FormsClassic : public ::testing::Test {
protected:
    // The window has to be active before a test starts, because QApplication::focusWidget() and
    // the focus checks depend on it. When the wait fails, the fatal assertion makes GoogleTest
    // skip the test body, while TearDown still runs.
    void SetUp() override {
        RegisterProbes();
        Form = std::make_unique<TProbeForm>(nullptr);
        ReadComponentText(Form.get(), kForm);
        Form->Show();
        QWidget* window = vcl::QtWidget(Form.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override { Form.reset(); }

    // Looked up by name among the form's components, unlike the controls below, which the form
    // exposes as members. The result is null if no such component exists.
    TWinControl* Bar() const { return dynamic_cast<TWinControl*>(Form->FindComponent("Bar1")); }
    QSlider* Slider() const { return qobject_cast<QSlider*>(vcl::QtWidget(Form->TrackBar1)); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(vcl::QtWidget(Form->ComboBox1)); }
    QCheckBox* Box() const { return qobject_cast<QCheckBox*>(vcl::QtWidget(Form->CheckBox1)); }

    // Created without an owner, so this pointer alone decides when the form is destroyed.
    std::unique_ptr<TProbeForm> Form;
};

// TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// reading. The value 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0.
QColor Sys(TColor C) {
    const TColor rgb = ColorToRGB(C);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// ---- group box ------------------------------------------------------------------

TEST_F(FormsClassic, GroupBoxClientAreaIsTheWholeBoxAndChildrenKeepTheirPlaces) {
    TGroupBox* box = Form->GroupBox1;
    // The full 377 x 83 of the form text: neither the frame nor the caption takes anything away
    // from the client area.
    EXPECT_EQ(box->ClientRect(), (TRect{0, 0, 377, 83}));
    ASSERT_NE(vcl::QtWidget(Bar()), nullptr);
    EXPECT_EQ(vcl::QtWidget(Bar())->geometry(), QRect(13, 20, 350, 20));
    // Box and bar offsets simply add up: 8 + 13 = 21 across and 8 + 20 = 28 down. An inset for the
    // frame or caption would shift this point.
    EXPECT_EQ(vcl::QtWidget(Bar())->mapTo(vcl::QtWidget(Form.get()), QPoint(0, 0)), QPoint(21, 28));
}

struct FrameCase {
    const char* Name;
    // Given to the font's SetHeight. The two sizes move the frame's top line, so a line fixed at
    // one row could not pass both cases.
    int FontHeight;
};

class GroupBoxFrame : public FormsClassic, public ::testing::WithParamInterface<FrameCase> {};

// The frame's top line runs through the middle of the caption's text height
// and the caption interrupts it; all four lines lie outside the child.
TEST_P(GroupBoxFrame, TopLineCrossesTheCaptionsMiddleAndTheCaptionCutsIt) {
    TGroupBox* box = Form->GroupBox1;
    box->Font()->SetHeight(GetParam().FontHeight);
    // grab() also paints child widgets, so the bar is hidden to leave only the box's own drawing
    // in the image.
    Bar()->Hide();
    QWidget* w = vcl::QtWidget(box);
    // RGB32 has no alpha, so each pixel reads back opaque and can equal the opaque colours from
    // Sys.
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor shadow = Sys(clBtnShadow);
    const QColor light = Sys(clBtnHighlight);
    const QColor face = Sys(clBtnFace);
    // Taken from the widget's font after the height was changed, so the expected rows and columns
    // follow the font in use instead of being fixed numbers.
    const QFontMetrics metrics(w->font());
    const int textHeight = metrics.height();

    // First frame row at a column right of the caption.
    int top = -1;
    // Stops at the first shadow pixel from the top. Without one, top stays -1 and the next check
    // fails. Column 300 only works while the caption, which starts at 8, ends before it in the
    // large font too.
    for (int y = 0; y < img.height() && top < 0; ++y)
        if (img.pixelColor(300, y) == shadow) top = y;
    // Integer division: a text height of 13 puts the line on row 6.
    EXPECT_EQ(top, textHeight / 2);
    EXPECT_EQ(img.pixelColor(300, top + 1), light) << "etched: highlight under the shadow line";
    // Left, right and bottom lines.
    EXPECT_EQ(img.pixelColor(0, 60), shadow);
    // Each line is a pair of pixels, shadow first and highlight to its right or below. In a box
    // 377 wide and 83 high the right pair is columns 375 and 376, and the bottom pair is rows 81
    // and 82.
    EXPECT_EQ(img.pixelColor(1, 60), light);
    EXPECT_EQ(img.pixelColor(w->width() - 2, 60), shadow);
    EXPECT_EQ(img.pixelColor(w->width() - 1, 60), light);
    EXPECT_EQ(img.pixelColor(200, w->height() - 2), shadow);
    EXPECT_EQ(img.pixelColor(200, w->height() - 1), light);
    // Inside the frame: the box's colour.
    EXPECT_EQ(img.pixelColor(200, 60), face);

    // The caption starts 8 px in and cuts the top line where it stands.
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("TKestroProgress"));
    // These four points bracket the gap: the line is still there at column 4, gone at 7, still
    // gone one pixel past the text's end and back by the fourth. For a text 80 wide the last two
    // are columns 89 and 92.
    EXPECT_EQ(img.pixelColor(4, top), shadow);
    EXPECT_EQ(img.pixelColor(7, top), face);
    EXPECT_EQ(img.pixelColor(8 + textWidth + 1, top), face);
    EXPECT_EQ(img.pixelColor(8 + textWidth + 4, top), shadow);
    // Counts dark pixels within the caption's own rectangle. The limit of 20 is a low floor, not
    // an exact count, because the number depends on how the font is rendered.
    int ink = 0;
    for (int y = 0; y < textHeight; ++y)
        for (int x = 8; x < 8 + textWidth; ++x)
            if (qGray(img.pixel(x, y)) < 100) ++ink;
    EXPECT_GT(ink, 20) << "caption text drawn on the frame's top line";
    // Above the line there is only background, so the frame starts at the text's middle and not at
    // the widget's top edge.
    for (int y = 0; y < top; ++y)
        EXPECT_EQ(img.pixelColor(300, y), face) << "row " << y;
}

// The generator's result becomes the end of the test name, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Fonts, GroupBoxFrame,
                         ::testing::Values(FrameCase{"Small", -11}, FrameCase{"Large", -24}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsClassic, GroupBoxFrameLiesOutsideItsChild) {
    // The bar stays visible here, but its own pixels do not matter: the scans below cover only the
    // area around it.
    const QImage img =
        vcl::QtWidget(Form->GroupBox1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor shadow = Sys(clBtnShadow);
    const QRect bar = vcl::QtWidget(Bar())->geometry();
    // With the bar at (13, 20) this scans column 213, which must lie right of the caption, or the
    // gap in the top line would hide it. The other scan runs along row 30.
    auto rowHasLine = [&](int y) { return img.pixelColor(bar.left() + 200, y) == shadow; };
    auto colHasLine = [&](int x) { return img.pixelColor(x, bar.top() + 10) == shadow; };
    int above = 0, below = 0, left = 0, right = 0;
    // Each hit adds 1. QRect's bottom() and right() are the last row and column inside, so the
    // scans start one past them: rows 0 to 19 and 40 to 82, columns 0 to 12 and 363 to 376.
    for (int y = 0; y < bar.top(); ++y)
        above += rowHasLine(y);
    for (int y = bar.bottom() + 1; y < img.height(); ++y)
        below += rowHasLine(y);
    for (int x = 0; x < bar.left(); ++x)
        left += colHasLine(x);
    for (int x = bar.right() + 1; x < img.width(); ++x)
        right += colHasLine(x);
    // Exactly one per side: zero would mean the line is missing or runs beneath the bar, and two
    // would mean it is drawn twice.
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

// ---- track bar -------------------------------------------------------------------

struct TrackKeyCase {
    const char* Name;
    bool Vertical;
    int LineSize;
    int PageSize;
    Qt::Key Key;
    int End; // on 0..350
    // The same as Position in the form text. Only the rows that start at a limit override it.
    int Start = 118;
};

// Up, Left and PageUp lower the position in both orientations, whereas a plain QSlider adds on Up.
// Arrows move by LineSize and page keys by PageSize: from 118 with sizes 5 and 50, Down gives 123
// and PageUp gives 68.
const TrackKeyCase kTrackKeys[] = {
    {"Left", false, 1, 2, Qt::Key_Left, 117},
    {"Up", false, 1, 2, Qt::Key_Up, 117},
    {"Right", false, 1, 2, Qt::Key_Right, 119},
    {"Down", false, 1, 2, Qt::Key_Down, 119},
    {"PageUp", false, 1, 2, Qt::Key_PageUp, 116},
    {"PageDown", false, 1, 2, Qt::Key_PageDown, 120},
    {"Home", false, 1, 2, Qt::Key_Home, 0},
    {"End", false, 1, 2, Qt::Key_End, 350},
    {"UpBigLine", false, 5, 50, Qt::Key_Up, 113},
    {"DownBigLine", false, 5, 50, Qt::Key_Down, 123},
    {"PageUpBigPage", false, 5, 50, Qt::Key_PageUp, 68},
    {"PageDownBigPage", false, 5, 50, Qt::Key_PageDown, 168},
    {"VerticalUp", true, 5, 50, Qt::Key_Up, 113},
    {"VerticalLeft", true, 5, 50, Qt::Key_Left, 113},
    {"VerticalDown", true, 5, 50, Qt::Key_Down, 123},
    {"VerticalPageUp", true, 5, 50, Qt::Key_PageUp, 68},
    {"VerticalPageDown", true, 5, 50, Qt::Key_PageDown, 168},
    // Each key is one notification, also where the position cannot move.
    {"RightAtEnd", false, 1, 2, Qt::Key_Right, 350, 350},
    {"LeftAtStart", false, 1, 2, Qt::Key_Left, 0, 0},
    {"EndAtEnd", false, 1, 2, Qt::Key_End, 350, 350},
};

class TrackBarKeys : public FormsClassic, public ::testing::WithParamInterface<TrackKeyCase> {};

TEST_P(TrackBarKeys, MoveAsOnTheClassicTrackBar) {
    const TrackKeyCase& c = GetParam();
    TTrackBar* bar = Form->TrackBar1;
    if (c.Vertical) bar->SetOrientation(trVertical);
    bar->SetLineSize(c.LineSize);
    bar->SetPageSize(c.PageSize);
    bar->SetPosition(c.Start);
    // Cleared last, so anything the setup calls above have logged is not counted as an effect of
    // the key.
    Form->Handled.clear();
    QTest::keyClick(Slider(), c.Key);
    EXPECT_EQ(bar->Position(), c.End);
    // The component and the slider behind it each hold a position, so both are checked.
    EXPECT_EQ(Slider()->value(), c.End);
    // Comparing the whole list requires exactly one event, carrying the new position, such as
    // "TrackBar1Change:117" for Left. A missing or repeated notification fails.
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"TrackBar1Change:" + std::to_string(c.End)});
}

INSTANTIATE_TEST_SUITE_P(Table, TrackBarKeys, ::testing::ValuesIn(kTrackKeys),
                         [](const auto& info) { return std::string(info.param.Name); });

// Works on components alone and shows no window, so it does without the fixture.
TEST(TrackBarSteps, LineAndPageSizeArePublishedWithTheirDefaults) {
    RegisterProbes();
    TTrackBar fresh(nullptr);
    EXPECT_EQ(fresh.LineSize(), 1);
    EXPECT_EQ(fresh.PageSize(), 2);
    TProbeForm form(nullptr);
    ReadComponentText(&form, "object Form1: TProbeForm\n"
                             "  object TrackBar1: TTrackBar\n"
                             "    LineSize = 5\n"
                             "    PageSize = 50\n"
                             "  end\n"
                             "end\n");
    // 5 and 50 differ from the defaults 1 and 2, so a reader that skipped these properties would
    // be noticed.
    EXPECT_EQ(form.TrackBar1->LineSize(), 5);
    EXPECT_EQ(form.TrackBar1->PageSize(), 50);
    // At their defaults they are not written.
    form.TrackBar1->SetLineSize(1);
    form.TrackBar1->SetPageSize(2);
    const std::string text = WriteComponentText(&form, dfm::LineBreak::LF);
    EXPECT_EQ(text.find("LineSize"), std::string::npos) << text;
    EXPECT_EQ(text.find("PageSize"), std::string::npos) << text;
}

// Without a selection range no part of the channel is filled: the channel
// looks the same on both sides of the thumb; with one, the range is filled.
TEST_F(FormsClassic, TrackBarChannelIsPlainWithoutASelectionRange) {
    QSlider* s = Slider();
    const QRect handle = SliderPart(s, QStyle::SC_SliderHandle);
    const QRect groove = SliderPart(s, QStyle::SC_SliderGroove);
    const int y = groove.center().y();
    // Position 118 of 350 puts the thumb roughly a third of the way along, which leaves room for a
    // sample point 20 pixels clear of it on either side.
    const int leftX = handle.left() - 20;
    const int rightX = handle.right() + 20;

    const QImage plain = s->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.pixelColor(leftX, y), plain.pixelColor(rightX, y));
    EXPECT_EQ(plain.pixelColor(leftX, y), Sys(clWindow));
    // Scans the whole middle row of the channel, since two equal sample points alone would not
    // rule out a fill elsewhere.
    for (int x = 0; x < plain.width(); ++x)
        EXPECT_NE(plain.pixelColor(x, y), Sys(clHighlight)) << "filled channel at x " << x;

    // The range ends at 100, before the position 118. The point right of the thumb therefore lies
    // outside it and must keep the window colour, while the left one turns to the highlight
    // colour.
    Form->TrackBar1->SetSelStart(20);
    Form->TrackBar1->SetSelEnd(100);
    ASSERT_TRUE(Form->TrackBar1->SelRangeShown());
    const QImage ranged = s->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(ranged.pixelColor(leftX, y), Sys(clHighlight))
        << "value ~100 lies in the range 20..100";
    EXPECT_EQ(ranged.pixelColor(rightX, y), Sys(clWindow));
}

// ---- focus -----------------------------------------------------------------------

struct ClickCase {
    const char* Name;
    const char* Target;  // component clicked ("Form1": the form's background)
    QPoint At;           // in the target
    const char* Focused; // component focused afterwards
};

// All rows but the last expect the focus to stay on the track bar, where the test puts it first.
// The two group box points avoid Bar1, which covers rows 20 to 39 of the box, and the form point
// lies between the box's end at 91 and the track bar's top at 160.
const ClickCase kClicks[] = {
    {"Bar", "Bar1", {100, 10}, "TrackBar1"},
    {"GroupBox", "GroupBox1", {200, 5}, "TrackBar1"},
    {"GroupBoxInside", "GroupBox1", {200, 60}, "TrackBar1"},
    {"Label", "Label1", {5, 5}, "TrackBar1"},
    {"FormBackground", "Form1", {300, 120}, "TrackBar1"},
    {"CheckBox", "CheckBox1", {5, 8}, "CheckBox1"},
};

class ClickFocus : public FormsClassic, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickFocus, OnlyControlsThatTakeKeysTakeTheFocus) {
    const ClickCase& c = GetParam();
    // The focus must be there before the click; otherwise "still focused" afterwards would prove
    // nothing.
    Form->TrackBar1->SetFocus();
    ASSERT_TRUE(Form->TrackBar1->Focused());
    // "Form1" stands for the form itself; any other name is looked up among the form's components.
    TComponent* target =
        std::string(c.Target) == "Form1" ? Form.get() : Form->FindComponent(c.Target);
    // The click needs a widget, so the target has to be a TWinControl. This includes Label1, whose
    // case would stop at the assertion below if the cast failed.
    auto* control = dynamic_cast<TWinControl*>(target);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(vcl::QtWidget(control), Qt::LeftButton, Qt::NoModifier, c.At);
    auto* expected = dynamic_cast<TWinControl*>(Form->FindComponent(c.Focused));
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(expected->Focused());
    EXPECT_EQ(QApplication::focusWidget(), vcl::QtWidget(expected));
    // The keys go where the focus is: after a click on a bar they still move
    // the track bar.
    if (expected == Form->TrackBar1) {
        // One line step from 118 gives 119, which also shows that the click itself left the
        // position alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(Form->TrackBar1->Position(), 119);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClickFocus, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsClassic, ClickOnTheTrackBarOrTheListFocusesIt) {
    // Starts from a third control, so the focus has to move for each of the two checks.
    Form->CheckBox1->SetFocus();
    QTest::mouseClick(Slider(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 11));
    EXPECT_TRUE(Form->TrackBar1->Focused());
    QTest::mouseClick(Combo(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Clicking a non-editable combo box opens its list. The list is closed before the focus is
    // read, so the check concerns the box and not its popup.
    Combo()->hidePopup();
    EXPECT_TRUE(Form->ComboBox1->Focused());
}

// TabStop decides the Tab key only; a click focuses what takes keys anyway.
TEST_F(FormsClassic, TabStopDecidesTabFocusOnly) {
    Form->CheckBox1->SetTabStop(false);
    // Single policy bits are tested because a Qt focus policy combines several. The check box
    // loses the Tab bit and keeps the click bit; the bar below gains the Tab bit without the click
    // bit.
    EXPECT_FALSE(Box()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(Box()->focusPolicy() & Qt::ClickFocus);
    Bar()->SetTabStop(true);
    EXPECT_TRUE(vcl::QtWidget(Bar())->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(vcl::QtWidget(Bar())->focusPolicy() & Qt::ClickFocus);
    // The group box is compared as a whole value: it takes focus neither by Tab nor by click.
    EXPECT_EQ(vcl::QtWidget(Form->GroupBox1)->focusPolicy(), Qt::NoFocus);
    Form->CheckBox1->SetTabStop(true);
    EXPECT_TRUE(Box()->focusPolicy() & Qt::TabFocus);
}

// A click focuses without a focus rectangle; the first key shows it.
TEST_F(FormsClassic, FocusRectangleAppearsOnceTheKeyboardIsUsed) {
    // The click may move the thumb, so the position is set back to 0 afterwards. Home then changes
    // nothing, the thumb looks the same in both pictures, and a difference in the top row comes
    // from the focus rectangle.
    Form->TrackBar1->SetPosition(0);
    QTest::mouseClick(Slider(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 11));
    Form->TrackBar1->SetPosition(0);
    ASSERT_TRUE(Form->TrackBar1->Focused());
    // Grabs the slider anew on each call, so the same count can be taken before and after the key.
    auto darkOnTopRow = [&] {
        const QImage img = Slider()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, 0)) < 80;
        return dark;
    };
    EXPECT_EQ(darkOnTopRow(), 0);
    QTest::keyClick(Slider(), Qt::Key_Home); // stays at 0
    EXPECT_EQ(Form->TrackBar1->Position(), 0);
    // The slider is 261 pixels wide, so a line with every second pixel set would give about 130
    // dark ones. 50 leaves room for other dot patterns.
    EXPECT_GT(darkOnTopRow(), 50) << "dotted focus rectangle along the top";
}

// ---- check box ---------------------------------------------------------------------

struct HitCase {
    const char* Name;
    // In the check box's own coordinates. The widget is 90 x 17, so (89, 16) is its last pixel.
    QPoint At;
};

class CheckBoxHit : public FormsClassic, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CheckBoxHit, AClickAnywhereInsideToggles) {
    // The points are chosen for this size. With another one, the corner cases would no longer hit
    // the corners.
    ASSERT_EQ(Box()->size(), QSize(90, 17));
    Form->Handled.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, GetParam().At);
    EXPECT_TRUE(Form->CheckBox1->Checked());
    // The box starts unchecked, so a single toggle logs one click with state 1. A second event
    // would make the list longer and fail.
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"CheckBox1Click:1"});
}

INSTANTIATE_TEST_SUITE_P(Points, CheckBoxHit,
                         ::testing::Values(HitCase{"Box", {6, 8}}, HitCase{"Caption", {30, 8}},
                                           HitCase{"RightOfTheText", {80, 8}},
                                           HitCase{"FarCorner", {89, 16}},
                                           HitCase{"NearCorner", {0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- drop-down list -----------------------------------------------------------------

TEST_F(FormsClassic, ListOpensBelowTheBoxWithItemHeightRows) {
    QComboBox* c = Combo();
    c->showPopup();
    // The view sits inside a separate popup window, and it is that window's place on the screen
    // that counts.
    QWidget* popup = c->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // In screen coordinates, as the popup's geometry is, so the two can be compared directly.
    const QRect box(c->mapToGlobal(QPoint(0, 0)), c->size());
    // bottom() is the last row of the box itself. For a box at 300 with height 21 it is 320, and
    // the list may start at 320, 321 or 322.
    EXPECT_GE(popup->geometry().top(), box.bottom()) << "the list must not cover the box";
    EXPECT_LE(popup->geometry().top(), box.bottom() + 2);
    // 13 is the ItemHeight of the form text. The first and the last of the four items are both
    // measured.
    EXPECT_EQ(c->view()->visualRect(c->model()->index(0, 0)).height(), 13);
    EXPECT_EQ(c->view()->visualRect(c->model()->index(3, 0)).height(), 13);
    c->hidePopup();

    // Changed while the list is closed; the next opening has to use the new height.
    Form->ComboBox1->SetItemHeight(20);
    c->showPopup();
    EXPECT_EQ(c->view()->visualRect(c->model()->index(1, 0)).height(), 20);
    c->hidePopup();
}

TEST_F(FormsClassic, ListOpensAboveOnlyWithoutRoomBelow) {
    // The available area leaves out space reserved by the desktop, such as panels. Without a
    // window frame, a bottom of 767 gives the form top 767 - 187 - 21 - 3 = 556, so the box covers
    // rows 743 to 763 and the list finds no room beneath.
    const QRect screen = vcl::QtWidget(Form.get())->screen()->availableGeometry();
    // The box's bottom a few pixels above the screen's bottom.
    Form->SetTop(screen.bottom() - 187 - 21 - 3);
    // Lets Qt handle the pending events of the move before the box's place on the screen is read.
    QApplication::processEvents();
    QComboBox* c = Combo();
    c->showPopup();
    QWidget* popup = c->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect box(c->mapToGlobal(QPoint(0, 0)), c->size());
    EXPECT_LE(popup->geometry().bottom(), box.top())
        << "no room below: the list goes above the box";
    c->hidePopup();
}

// ---- base properties ------------------------------------------------------------------

TEST(BaseProperties, NameTagAndHelpReadOnEveryControl) {
    RegisterProbes();
    // Each pair is the object name and its class; both are inserted into the form text below.
    const char* const classes[][2] = {{"CheckBox1", "TCheckBox"},
                                      {"ComboBox1", "TComboBox"},
                                      {"TrackBar1", "TTrackBar"},
                                      {"GroupBox1", "TGroupBox"},
                                      {"Label1", "TLabel"}};
    for (const auto& cls : classes) {
        SCOPED_TRACE(cls[1]);
        // The form gets HelpContext 3 and the control 17, so a value that landed on the wrong
        // object would show. The Name line repeats the header's name and so renames nothing.
        const std::string text = std::string("object Form1: TProbeForm\n"
                                             "  HelpContext = 3\n"
                                             "  object ") +
                                 cls[0] + ": " + cls[1] +
                                 "\n"
                                 "    Name = '" +
                                 cls[0] +
                                 "'\n"
                                 "    Tag = 42\n"
                                 "    HelpType = htKeyword\n"
                                 "    HelpKeyword = 'alignment'\n"
                                 "    HelpContext = 17\n"
                                 "  end\n"
                                 "end\n";
        TProbeForm form(nullptr);
        // A throw here ends the whole test, so the classes after the failing one are not tried.
        ASSERT_NO_THROW(ReadComponentText(&form, text));
        EXPECT_EQ(form.HelpContext(), 3);
        auto* c = dynamic_cast<TControl*>(form.FindComponent(cls[0]));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Tag(), 42);
        EXPECT_EQ(c->HelpType(), htKeyword);
        EXPECT_EQ(c->HelpKeyword(), "alignment");
        EXPECT_EQ(c->HelpContext(), 17);

        // Written back as read, the name only in the object's header line.
        const std::string written = WriteComponentText(&form, dfm::LineBreak::LF);
        // The leading spaces restrict the search to a property line called Name; something like
        // "Font.Name = " does not match.
        EXPECT_EQ(written.find("  Name = "), std::string::npos) << written;
        EXPECT_NE(written.find("HelpKeyword = 'alignment'"), std::string::npos) << written;
        // Completes the round trip: the written text is read into a second form, and both the form
        // and the control must have the same values as the first.
        TProbeForm again(nullptr);
        ReadComponentText(&again, written);
        ExpectSameValues(&form, &again, "Form1");
        ExpectSameValues(c, again.FindComponent(cls[0]), cls[0]);
    }
}

TEST(BaseProperties, ANameInTheStreamRenamesAndABadOneIsRefused) {
    RegisterProbes();
    TProbeForm form(nullptr);
    ReadComponentText(&form, "object Form1: TProbeForm\n"
                             "  object CheckBox1: TCheckBox\n"
                             "    Name = 'Other'\n"
                             "  end\n"
                             "end\n");
    // The Name property wins over the header line, which called the object CheckBox1.
    EXPECT_NE(form.FindComponent("Other"), nullptr);
    // A separate form, so the refused read does not touch the one already checked. The name '1
    // bad' starts with a digit and contains a space, neither of which an identifier allows.
    TProbeForm bad(nullptr);
    EXPECT_THROW(ReadComponentText(&bad, "object Form1: TProbeForm\n"
                                         "  object CheckBox1: TCheckBox\n"
                                         "    Name = '1 bad'\n"
                                         "  end\n"
                                         "end\n"),
                 Exception);
}

} // namespace
} // namespace formtest
