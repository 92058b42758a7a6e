// The standard controls on their Qt widgets: events from code and from the
// user, the track bar's window style, the form's border, scaling, tab order
// and fonts.
#include "platform/vcl/QtBridge.h"
#include "tests/forms_support.h"

#include "platform/vcl/FormReader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace formtest {
namespace {

// Reads form text into live controls and checks that each control, its Qt widget and the log of
// handler calls agree. The fixture loads this text into a fresh, shown form for each test; a test
// then acts through the control's setters or through QTest input on the widget. The form's Handled
// list collects entries such as "CheckBox1Click:1", so tests clear it after any setup that may add
// to it. Position, label size and scaling have tests that read their own text, and the screen
// resolution set for scaling is shared state that must be undone afterwards.
const char* const kForm = "object Form1: TProbeForm\n"
                          "  ClientWidth = 394\n"
                          "  ClientHeight = 217\n"
                          "  Font.Height = -15\n"
                          "  object CheckBox1: TCheckBox\n"
                          "    Left = 16\n"
                          "    Top = 178\n"
                          "    Width = 90\n"
                          "    Height = 17\n"
                          "    Caption = 'TextShadow'\n"
                          "    TabOrder = 2\n"
                          "    OnClick = CheckBox1Click\n"
                          "  end\n"
                          "  object Label1: TLabel\n"
                          "    Left = 112\n"
                          "    Top = 190\n"
                          "    Caption = 'Text alignment:'\n"
                          "  end\n"
                          "  object TrackBar1: TTrackBar\n"
                          "    Left = 20\n"
                          "    Top = 20\n"
                          "    Width = 261\n"
                          "    Height = 40\n"
                          "    Max = 350\n"
                          "    Position = 118\n"
                          "    SelEnd = 300\n"
                          "    SelStart = 20\n"
                          "    TabOrder = 0\n"
                          "    TickStyle = tsNone\n"
                          "    OnChange = TrackBar1Change\n"
                          "  end\n"
                          "  object ComboBox1: TComboBox\n"
                          "    Left = 191\n"
                          "    Top = 187\n"
                          "    Width = 97\n"
                          "    Height = 21\n"
                          "    Style = csDropDownList\n"
                          "    Font.Height = -12\n"
                          "    Items.Strings = (\n"
                          "      'Left'\n"
                          "      'Right'\n"
                          "      'Center'\n"
                          "      'Position')\n"
                          "    ItemIndex = 3\n"
                          "    TabOrder = 1\n"
                          "    OnClick = ComboBox1Click\n"
                          "  end\n"
                          "end\n";

class FormsControls : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the read, whose text names TProbeForm as its class.
        RegisterProbes();
        Form = std::make_unique<TProbeForm>(nullptr);
        ReadComponentText(Form.get(), kForm);
        Form->Show();
        // Lets Qt deliver the events pending from Show before a test clicks or grabs a widget.
        QApplication::processEvents();
    }
    void TearDown() override { Form.reset(); }

    // These three look the widget up on each call, so no stale pointer is kept. The cast gives
    // null when the widget is missing or of another class, which is why tests assert on the result
    // before using it.
    QCheckBox* Box() const { return qobject_cast<QCheckBox*>(vcl::QtWidget(Form->CheckBox1)); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(vcl::QtWidget(Form->ComboBox1)); }
    QSlider* Slider() const { return qobject_cast<QSlider*>(vcl::QtWidget(Form->TrackBar1)); }

    std::unique_ptr<TProbeForm> Form;
};

// ---- check box ---------------------------------------------------------------

struct CheckedCase {
    // Becomes the suffix of the generated test's name, so it must be unique in its table and hold
    // only letters, digits or underscores.
    const char* Name;
    // The state put in place while the handler is detached, so it adds nothing to the count.
    bool Start;
    bool Set;
    // How many OnClick calls SetChecked(Set) must cause.
    int Clicks;
};

// Covers the four pairs of start and new state. A click is expected just where the two differ:
// false to true gives 1, true to true gives 0.
const CheckedCase kCheckedCases[] = {
    {"UncheckedToChecked", false, true, 1},
    {"CheckedToUnchecked", true, false, 1},
    {"CheckedToChecked", true, true, 0},
    {"UncheckedToUnchecked", false, false, 0},
};

// FormsControls already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CheckedFromCode : public FormsControls, public ::testing::WithParamInterface<CheckedCase> {};

TEST_P(CheckedFromCode, ClicksOnlyOnAChangeAndShowsTheState) {
    const CheckedCase& c = GetParam();
    TCheckBox* box = Form->CheckBox1;
    {
        // The handler is taken off while the start state is set and put back before the step under
        // test, so only the second SetChecked can be logged.
        TNotifyEvent keep = box->OnClick;
        box->OnClick = nullptr;
        box->SetChecked(c.Start);
        box->OnClick = keep;
    }
    Form->Handled.clear();
    box->SetChecked(c.Set);
    EXPECT_EQ(static_cast<int>(Form->Handled.size()), c.Clicks);
    EXPECT_EQ(box->Checked(), c.Set);
    EXPECT_EQ(box->State(), c.Set ? cbChecked : cbUnchecked);
    ASSERT_NE(Box(), nullptr);
    // The widget is checked as well as the control, since the two hold the state separately and
    // could drift apart.
    EXPECT_EQ(Box()->checkState(), c.Set ? Qt::Checked : Qt::Unchecked);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckedFromCode, ::testing::ValuesIn(kCheckedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The handler writes a value back into the box from inside its own click.
struct FeedbackCase {
    const char* Name;
    bool Start;
    int Feedback; // what the handler writes back
    // The expected log in order; the number after the colon is the box's state when the handler
    // ran, 1 for checked.
    std::vector<std::string> Calls;
    bool End;
};

// In the second row the user's tick logs 1, the handler writes 0 back, and that change runs it
// again with 0. The second run writes 0 into a box already at 0, which is no change, so the calls
// end there. In the other rows the written value equals the new state and one call is enough.
const FeedbackCase kFeedbackCases[] = {
    {"TickKept", false, 1, {"CheckBox1Click:1"}, true},
    {"TickRefusedRunsTwice", false, 0, {"CheckBox1Click:1", "CheckBox1Click:0"}, false},
    {"Untick", true, 0, {"CheckBox1Click:0"}, false},
};

class CheckBoxFeedback : public FormsControls,
                         public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(CheckBoxFeedback, UserClickReRaisesWhenTheHandlerChangesTheBox) {
    const FeedbackCase& c = GetParam();
    Form->CheckBox1->SetChecked(c.Start);
    // The handler is still attached while the start state is set, so the Untick row has already
    // logged a click by now.
    Form->Handled.clear();
    // Set only after the start state: with 0 in place earlier, SetChecked(true) in the Untick row
    // would run the handler, which would untick the box again.
    Form->CheckBoxFeedback = c.Feedback;
    ASSERT_NE(Box(), nullptr);
    // The click goes to the Qt widget, so it takes the user's path into the control and not the
    // one through SetChecked.
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, Box()->rect().center());
    EXPECT_EQ(Form->Handled, c.Calls);
    EXPECT_EQ(Form->CheckBox1->Checked(), c.End);
    EXPECT_EQ(Box()->checkState(), c.End ? Qt::Checked : Qt::Unchecked);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckBoxFeedback, ::testing::ValuesIn(kFeedbackCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsControls, GrayedStateShowsAsPartlyChecked) {
    Form->CheckBox1->SetState(cbGrayed);
    // Checked is true for cbChecked alone, so a grayed box reads as not checked although its
    // widget shows a third state.
    EXPECT_FALSE(Form->CheckBox1->Checked());
    EXPECT_EQ(Box()->checkState(), Qt::PartiallyChecked);
    // Without AllowGrayed the user's click moves on to checked.
    Form->Handled.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, Box()->rect().center());
    EXPECT_EQ(Form->CheckBox1->State(), cbChecked);
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"CheckBox1Click:1"});
}

TEST_F(FormsControls, AnExceptionFromAHandlerIsShownAndDoesNotEscape) {
    // Replaces the logging handler. Qt does not support exceptions passing through its event
    // delivery, so one thrown during a user's click has to be caught before it gets back to Qt.
    Form->CheckBox1->OnClick = [](TObject*) { throw Exception("handler failed"); };
    // Only the click runs under the capture; the message is expected on stderr.
    testing::internal::CaptureStderr();
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, Box()->rect().center());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("handler failed"), std::string::npos) << err;
    // The tick stays although the handler threw: the state is changed before the handler runs and
    // is not rolled back.
    EXPECT_TRUE(Form->CheckBox1->Checked());
    // From code the exception reaches the caller.
    EXPECT_THROW(Form->CheckBox1->SetChecked(false), Exception);
}

// ---- combo box ---------------------------------------------------------------

TEST_F(FormsControls, ComboBoxClicksOnlyWhenTheUserPicks) {
    TComboBox* combo = Form->ComboBox1;
    ASSERT_NE(Combo(), nullptr);
    // Index 3 is the fourth item, 'Position', as the form text sets it.
    EXPECT_EQ(Combo()->currentIndex(), 3);
    EXPECT_EQ(Combo()->currentText().toStdString(), "Position");
    EXPECT_FALSE(Combo()->isEditable());

    combo->SetItemIndex(1);
    // Setting text that equals an item selects that item: the index goes from 1 to 2, and neither
    // call reaches the handler.
    combo->SetText("Center");
    EXPECT_TRUE(Form->Handled.empty());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(Combo()->currentIndex(), 2);

    // Keyboard on the closed list.
    QTest::keyClick(Combo(), Qt::Key_Up);
    // Up moves from item 2 to item 1. The log holds this one entry because the two changes from
    // code left it empty.
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"ComboBox1Click:1"});
    EXPECT_EQ(combo->Text(), "Right");

    // Picking in the open list.
    Form->Handled.clear();
    Combo()->showPopup();
    QAbstractItemView* view = Combo()->view();
    // This only moves the highlight in the open list; the Return key that follows makes the choice
    // and raises the click.
    view->setCurrentIndex(Combo()->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"ComboBox1Click:0"});
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), "Left");
}

TEST_F(FormsControls, ComboBoxTextAndItemsStayInStep) {
    TComboBox* combo = Form->ComboBox1;
    combo->SetText("nothing like it");
    // Text that matches no item clears the selection instead of keeping the old one.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), ""); // a drop-down list shows only items
    combo->SetItemIndex(0);
    // Removes 'Position', the last of four items. The selected item 0 lies before it, so its index
    // must not shift.
    combo->Items()->Delete(3);
    EXPECT_EQ(Combo()->count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    // With the list empty even index 0 is out of range, and the setter throws instead of ignoring
    // it.
    EXPECT_THROW(combo->SetItemIndex(0), Exception);
}

// ---- track bar ---------------------------------------------------------------

TEST_F(FormsControls, TrackBarWindowHasBothStyleBitsAndDropsTheRangeWithTheBit) {
    TTrackBar* bar = Form->TrackBar1;
    const win::HWND h = bar->Handle();
    // GetWindowLongA returns a signed value; the cast makes it unsigned for the bit tests and
    // masks below.
    const auto style = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_STYLE));
    EXPECT_TRUE(style & win::TBS_ENABLESELRANGE);
    EXPECT_TRUE(style & win::TBS_FIXEDLENGTH);
    EXPECT_TRUE(bar->SelRangeShown());
    // The picture with the range drawn is the reference for the later steps: it must differ once
    // the bit is gone and match again once the bit is back.
    const QImage withRange = Slider()->grab().toImage();

    // Clears this one bit and passes the others on unchanged; the exact comparison below would
    // show any other bit lost on the way.
    win::SetWindowLongA(h, win::GWL_STYLE,
                        static_cast<win::LONG>(style & ~win::TBS_ENABLESELRANGE));
    EXPECT_FALSE(bar->SelRangeShown());
    const auto after = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_STYLE));
    EXPECT_EQ(after, style & ~win::TBS_ENABLESELRANGE);
    const QImage withoutRange = Slider()->grab().toImage();
    EXPECT_NE(withRange, withoutRange) << "the range must disappear from the channel";

    win::SetWindowLongA(h, win::GWL_STYLE, static_cast<win::LONG>(style));
    EXPECT_EQ(Slider()->grab().toImage(), withRange);
    // An empty range shows nothing even with the bit.
    bar->SetSelEnd(bar->SelStart());
    EXPECT_FALSE(bar->SelRangeShown());
    EXPECT_EQ(Slider()->grab().toImage(), withoutRange);
}

TEST_F(FormsControls, TrackBarPositionFromCodeIsClampedAndReportsChangesOnly) {
    TTrackBar* bar = Form->TrackBar1;
    // The form text already set 118, so this is no change and must not be logged.
    bar->SetPosition(118);
    EXPECT_TRUE(Form->Handled.empty());
    bar->SetPosition(1000);
    EXPECT_EQ(bar->Position(), 350);
    // Lowering Max below the position pulls the position down with it, from 350 to 100, and that
    // counts as a change.
    bar->SetMax(100);
    EXPECT_EQ(bar->Position(), 100);
    EXPECT_EQ(Slider()->maximum(), 100);
    // A minimum of 200 lies above the maximum of 100, so Max rises to 200 and the position can
    // only be 200.
    bar->SetMin(200); // Max follows
    EXPECT_EQ(bar->Max(), 200);
    EXPECT_EQ(bar->Position(), 200);
    // Four calls change the position three times. The log shows the value after clamping, so
    // SetPosition(1000) appears as 350.
    EXPECT_EQ(Form->Handled, (std::vector<std::string>{"TrackBar1Change:350", "TrackBar1Change:100",
                                                       "TrackBar1Change:200"}));
}

TEST_F(FormsControls, TrackBarDragReportsEachMoveAndTheRelease) {
    QSlider* s = Slider();
    // The press has to land on the handle for the moves to drag it.
    const QPoint grip = SliderPart(s, QStyle::SC_SliderHandle).center();
    Form->Handled.clear();
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(s, grip + QPoint(30, 0));
    QTest::mouseMove(s, grip + QPoint(60, 0));
    // Released at the point of the last move, so the release adds a report but no new position.
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, grip + QPoint(60, 0));
    const int end = Form->TrackBar1->Position();
    EXPECT_GT(end, 118);
    EXPECT_EQ(end, s->value());
    // Two moves and the release (which leaves the position where it was).
    ASSERT_GE(Form->Handled.size(), 3u);
    EXPECT_EQ(Form->Handled.back(), "TrackBar1Change:" + std::to_string(end));
    // The last move and the release report the same value, so the last two entries are equal. The
    // size check above keeps this index in range.
    EXPECT_EQ(Form->Handled[Form->Handled.size() - 2], "TrackBar1Change:" + std::to_string(end));
}

// ---- form, fonts, focus --------------------------------------------------------

TEST(FormPosition, ScreenCenterPlacesTheWindowInTheMiddleOfTheScreen) {
    RegisterProbes();
    TProbeForm form(nullptr);
    ReadComponentText(&form, "object Form1: TProbeForm\n"
                             "  Left = 3\n"
                             "  Top = 4\n"
                             "  ClientWidth = 200\n"
                             "  ClientHeight = 100\n"
                             "  Position = poScreenCenter\n"
                             "end\n");
    EXPECT_EQ(form.Left(), 3); // placed when the window is made
    form.Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of the free space goes on each side: a form 200 wide on an area 800 wide starting at 0
    // gets Left 300. The sum uses the form's full Width, not its ClientWidth.
    EXPECT_EQ(form.Left(), area.left() + (area.width() - form.Width()) / 2);
    EXPECT_EQ(form.Top(), area.top() + (area.height() - form.Height()) / 2);
    EXPECT_EQ(vcl::QtWidget(&form)->pos(), QPoint(form.Left(), form.Top()));

    // Without a Position line the form must stay where its text puts it.
    TProbeForm designed(nullptr);
    ReadComponentText(&designed, "object Form2: TProbeForm\n  Left = 3\n  Top = 4\nend\n");
    designed.Show();
    EXPECT_EQ(designed.Left(), 3);
    EXPECT_EQ(designed.Top(), 4);
}

TEST_F(FormsControls, SingleBorderFormHasAFixedSizeAndNoMaximiseOrHelp) {
    QWidget* w = vcl::QtWidget(Form.get());
    ASSERT_NE(w, nullptr);
    // In Qt a window has a fixed size when its minimum and maximum are equal, so differing limits
    // mean the user can resize it.
    EXPECT_NE(w->minimumSize(), w->maximumSize()); // sizeable by default

    // Leaves out the maximise and help icons, whose window flags must be absent below.
    Form->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    Form->SetBorderStyle(bsSingle);
    // Fetched again so that the checks do not rely on a pointer taken before the border change.
    w = vcl::QtWidget(Form.get());
    EXPECT_EQ(w->minimumSize(), QSize(394, 217));
    EXPECT_EQ(w->maximumSize(), QSize(394, 217));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowContextHelpButtonHint);
    // Qt hides a widget when its window flags change, so a form that was visible must be shown
    // again.
    EXPECT_TRUE(w->isVisible());

    // The fixed limits have to move along with the size; limits left at 394 would make Qt refuse
    // the new width.
    Form->SetClientWidth(300);
    EXPECT_EQ(w->minimumSize(), QSize(300, 217));
    EXPECT_EQ(w->maximumSize(), QSize(300, 217));
    EXPECT_EQ(w->width(), 300);
}

TEST_F(FormsControls, ControlsWithoutAFontOfTheirOwnTakeTheForms) {
    EXPECT_TRUE(Form->CheckBox1->ParentFont());
    // A negative height counts pixels of character height, so -15 here is a pixelSize of 15 in the
    // widget.
    EXPECT_EQ(Form->CheckBox1->Font()->Height(), -15);
    EXPECT_EQ(Box()->font().pixelSize(), 15);
    EXPECT_FALSE(Form->ComboBox1->ParentFont());
    EXPECT_EQ(Combo()->font().pixelSize(), 12);
    // The change reaches the check box at once, while the combo box keeps the 12 pixels from its
    // own Font.Height line.
    Form->Font()->SetHeight(-20);
    EXPECT_EQ(Box()->font().pixelSize(), 20);
    EXPECT_EQ(Combo()->font().pixelSize(), 12);
}

TEST_F(FormsControls, TabOrderDecidesTheFocusChainAndLabelsTakeNoFocus) {
    // The text lists the check box first but gives it TabOrder 2, so the order of creation cannot
    // pass for the tab order.
    EXPECT_EQ(Form->TrackBar1->TabOrder(), 0);
    EXPECT_EQ(Form->ComboBox1->TabOrder(), 1);
    EXPECT_EQ(Form->CheckBox1->TabOrder(), 2);
    QWidget* ours[] = {Slider(), Combo(), Box()};
    std::vector<QWidget*> chain;
    QWidget* w = Slider();
    // Qt's focus chain is a ring that also holds other widgets, which are skipped. The guard ends
    // the walk after 50 steps, as it would otherwise circle forever if only the slider were in the
    // ring.
    for (int guard = 0; guard < 50 && chain.size() < 3; ++guard, w = w->nextInFocusChain())
        for (QWidget* o : ours)
            if (w == o && (chain.empty() || chain.back() != w)) chain.push_back(w);
    EXPECT_EQ(chain, (std::vector<QWidget*>{Slider(), Combo(), Box()}));

    EXPECT_FALSE(Form->Label1->CanFocus());
    ASSERT_NE(vcl::QtWidget(Form->Label1), nullptr);
    EXPECT_EQ(vcl::QtWidget(Form->Label1)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(qobject_cast<QLabel*>(vcl::QtWidget(Form->Label1))->text().toStdString(),
              "Text alignment:");
}

// A label measures its text again in the font it really gets here, so a
// substitute face wider than the designer's never cuts the text.
TEST(LabelAutoSize, TakesTheSizeOfItsTextUnlessTurnedOff) {
    struct Case {
        // A whole line of form text put in before the caption, or nothing to get the default.
        const char* AutoSize;
        bool Measured;
    };
    // Both rows read the same 20 by 5 label, too small for its caption, so a label that was not
    // measured is easy to tell from one that was.
    for (Case c : {Case{"", true}, Case{"    AutoSize = False\n", false}}) {
        SCOPED_TRACE(c.Measured ? "AutoSize" : "fixed");
        RegisterProbes();
        TProbeForm form(nullptr);
        ReadComponentText(&form, std::string("object Form1: TProbeForm\n"
                                             "  Font.Height = -11\n"
                                             "  Font.Name = 'MS Sans Serif'\n"
                                             "  object Label1: TLabel\n"
                                             "    Left = 112\n"
                                             "    Top = 190\n"
                                             "    Width = 20\n"
                                             "    Height = 5\n") +
                                     c.AutoSize +
                                     "    Caption = 'Text alignment:'\n"
                                     "  end\n"
                                     "end\n");
        form.Show();
        auto* label = qobject_cast<QLabel*>(vcl::QtWidget(form.Label1));
        ASSERT_NE(label, nullptr);
        // Taken from the font the widget really has, so the expected sizes hold whichever face the
        // machine supplies.
        const QFontMetrics metrics(label->font());
        if (c.Measured) {
            EXPECT_EQ(form.Label1->Width(), metrics.horizontalAdvance(label->text()));
            EXPECT_EQ(form.Label1->Height(), metrics.height());
            // A new caption is measured at once, with no event processing in between.
            form.Label1->SetCaption("Left");
            EXPECT_EQ(form.Label1->Width(), metrics.horizontalAdvance("Left"));
        } else {
            EXPECT_EQ(form.Label1->Width(), 20);
            EXPECT_EQ(form.Label1->Height(), 5);
        }
        // Sizing to the text moves only the right and bottom edges.
        EXPECT_EQ(form.Label1->Left(), 112);
        EXPECT_EQ(form.Label1->Top(), 190);
    }
}

// ---- scaling ------------------------------------------------------------------

struct ScaleCase {
    const char* Name;
    int ScreenDpi;
    // Expected results after scaling; FormFont and OwnFont are font heights and so negative.
    int LabelLeft, LabelHeight, FormFont, OwnFont, ClientWidth, ClientHeight;
};

// Values scale by ScreenDpi / 96 and halves round away from zero. At 144 the factor is 1.5: 13
// gives 19.5 and becomes 20, -11 gives -16.5 and becomes -17. At 72 it is 0.75: 10 gives 7.5 and
// becomes 8, -11 gives -8.25 and becomes -8.
const ScaleCase kScaleCases[] = {
    {"SameResolution", 96, 10, 13, -11, -12, 394, 217},
    {"OneAndAHalf", 144, 15, 20, -17, -18, 591, 326},
    {"Smaller", 72, 8, 10, -8, -9, 296, 163},
};

class FormScaling : public ::testing::TestWithParam<ScaleCase> {
protected:
    // The resolution outlives the form, so it is reset after each row, failed or not, to keep it
    // from scaling the forms of later tests.
    void TearDown() override { SetScreenPixelsPerInch(0); }
};

TEST_P(FormScaling, BoundsAndFontsFollowTheScreenResolution) {
    const ScaleCase& c = GetParam();
    RegisterProbes();
    // Must be set before the read, because the form is scaled while it is read; the checks below
    // run without Show.
    SetScreenPixelsPerInch(c.ScreenDpi);
    TProbeForm form(nullptr);
    // PixelsPerInch gives the resolution the numbers were designed for. AutoSize is off so that
    // the label's height is the scaled 13 and not a measured one.
    ReadComponentText(&form, "object Form1: TProbeForm\n"
                             "  ClientWidth = 394\n"
                             "  ClientHeight = 217\n"
                             "  Font.Height = -11\n"
                             "  PixelsPerInch = 96\n"
                             "  TextHeight = 13\n"
                             "  object Label1: TLabel\n"
                             "    Left = 10\n"
                             "    Top = 20\n"
                             "    Width = 100\n"
                             "    Height = 13\n"
                             "    AutoSize = False\n"
                             "  end\n"
                             "  object CheckBox1: TCheckBox\n"
                             "    Font.Height = -12\n"
                             "  end\n"
                             "end\n");
    EXPECT_EQ(form.Label1->Left(), c.LabelLeft);
    EXPECT_EQ(form.Label1->Height(), c.LabelHeight);
    EXPECT_EQ(form.Font()->Height(), c.FormFont);
    // The label has no font of its own and must show the form's height scaled once: -17 at 144,
    // not scaled a second time.
    EXPECT_EQ(form.Label1->Font()->Height(), c.FormFont);
    EXPECT_EQ(form.CheckBox1->Font()->Height(), c.OwnFont);
    EXPECT_EQ(form.ClientWidth(), c.ClientWidth);
    EXPECT_EQ(form.ClientHeight(), c.ClientHeight);
    // Once read, the form reports the screen's resolution and no longer the 96 of its text.
    EXPECT_EQ(form.PixelsPerInch(), c.ScreenDpi);
}

INSTANTIATE_TEST_SUITE_P(Table, FormScaling, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace formtest
