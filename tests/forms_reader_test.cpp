// Applying form streams to components: creation, order, state, fields,
// events, references, Loaded, and clean failure.
#include "tests/forms_support.h"

#include "platform/vcl/FormReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace formtest {
namespace {

// Reads form text into a fresh TProbeForm for each test and checks what the read left behind: the
// order of setter calls in Log(), the form's published fields and the handler calls kept in
// Handled. The log and the count of live probes are static and outlast a test, so SetUp empties
// the log and TearDown demands a count of zero. The parameterized suites derive from this fixture
// and so run under the same setup and the same leak check.
class FormsReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts name TProbe only as a string, so its class must be registered before the first
        // read. This runs before each test, so registering the same class again has to be
        // harmless.
        RegisterProbes();
        Log().clear();
        Form = std::make_unique<TProbeForm>(nullptr);
    }
    void TearDown() override {
        // The form goes first because it owns the probes made from the stream; counting before
        // that would report live ones. A positive count means a probe that no owner deleted.
        Form.reset();
        EXPECT_EQ(TProbe::Live(), 0) << "a probe outlived its form";
    }
    // Pointers taken from the form's fields stay usable only while this object lives.
    std::unique_ptr<TProbeForm> Form;
};

// Drops the two state flags so that a whole sequence of calls compares in one assertion; tests
// that need the flags read Log() directly.
std::vector<std::string> Whats() {
    std::vector<std::string> r;
    for (const Call& c : Log())
        r.push_back(c.What);
    return r;
}

TEST_F(FormsReader, SettersRunInStreamOrderWhileReadingAndLoading) {
    // Value occurs twice in Probe1, and Label and Value swap places in Probe2. A reader that
    // merged repeated properties or applied them in the class's declared order would give a
    // different log.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object Probe1: TProbe\n"
                                  "    Value = 3\n"
                                  "    Label = 'first'\n"
                                  "    Ratio = 0.5\n"
                                  "    Value = 4\n"
                                  "  end\n"
                                  "  object Probe2: TProbe\n"
                                  "    Label = 'second'\n"
                                  "    Value = -7\n"
                                  "  end\n"
                                  "end\n");
    // Comparing the complete list also catches extra calls. Ratio appears as 0.500000 because the
    // probe formats it with std::to_string, which prints six decimals.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"Probe1.Value=3", "Probe1.Label=first",
                                                 "Probe1.Ratio=0.500000", "Probe1.Value=4",
                                                 "Probe2.Label=second", "Probe2.Value=-7"}));
    // The flags were copied inside each setter. They have to be checked from the log, because the
    // components themselves have left both states by now.
    for (const Call& c : Log()) {
        EXPECT_TRUE(c.Reading) << c.What;
        EXPECT_TRUE(c.Loading) << c.What;
    }
    ASSERT_NE(Form->Probe1, nullptr);
    // Value was set to 3 and then to 4; the later line wins.
    EXPECT_EQ(Form->Probe1->Value(), 4);
    EXPECT_FALSE(Form->Probe1->ComponentState().Contains(csReading));
    EXPECT_FALSE(Form->Probe1->ComponentState().Contains(csLoading));
    EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
    // The form was made in code without a name, so this one comes from the header line of the
    // stream.
    EXPECT_EQ(Form->Name(), "Form1");
}

TEST_F(FormsReader, ObjectsAreOwnedParentedAndStoredInFields) {
    // Label1 and Probe1 stand inside GroupBox1, which separates ownership from parentage: the two
    // follow different rules for nested objects.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object GroupBox1: TGroupBox\n"
                                  "    Caption = 'Box'\n"
                                  "    object Label1: TLabel\n"
                                  "      Caption = 'Inside'\n"
                                  "    end\n"
                                  "    object Probe1: TProbe\n"
                                  "    end\n"
                                  "  end\n"
                                  "  object CheckBox1: TCheckBox\n"
                                  "  end\n"
                                  "end\n");
    ASSERT_NE(Form->GroupBox1, nullptr);
    ASSERT_NE(Form->Label1, nullptr);
    ASSERT_NE(Form->CheckBox1, nullptr);
    ASSERT_NE(Form->Probe1, nullptr);
    // The owner is the root form at any depth, so deleting the form deletes nested objects too.
    EXPECT_EQ(Form->GroupBox1->Owner(), Form.get());
    EXPECT_EQ(Form->Label1->Owner(), Form.get());
    EXPECT_EQ(Form->Probe1->Owner(), Form.get());
    EXPECT_EQ(Form->GroupBox1->Parent(), Form.get());
    // The parent follows the nesting in the text. Probe1 has no such check because it derives from
    // TComponent and is not a control.
    EXPECT_EQ(Form->Label1->Parent(), Form->GroupBox1);
    EXPECT_EQ(Form->CheckBox1->Parent(), Form.get());
    EXPECT_EQ(Form->Label1->Caption(), "Inside");
    // GroupBox1, Label1, Probe1 and CheckBox1 all count on the form, including the two nested
    // ones.
    EXPECT_EQ(Form->ComponentCount(), 4);
}

TEST_F(FormsReader, ReferenceToLaterObjectIsResolvedBeforeLoaded) {
    // The links form a cycle, so no order of creation could satisfy both at once. The second is
    // written with the root's name in front, and both spellings must resolve.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object Probe1: TProbe\n"
                                  "    Link = Probe2\n"
                                  "    Value = 1\n"
                                  "  end\n"
                                  "  object Probe2: TProbe\n"
                                  "    Link = Form1.Probe1\n"
                                  "    Value = 2\n"
                                  "  end\n"
                                  "end\n");
    ASSERT_NE(Form->Probe1, nullptr);
    EXPECT_EQ(Form->Probe1->Link(), Form->Probe2);
    EXPECT_EQ(Form->Probe2->Link(), Form->Probe1);
    // Both references are set after every plain property, still while reading.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"Probe1.Value=1", "Probe2.Value=2",
                                                 "Probe1.Link=Probe2", "Probe2.Link=Probe1"}));
    // Entries 0 and 1 are the two Value calls, so entry 2 is the first Link call.
    EXPECT_TRUE(Log()[2].Reading);
    EXPECT_TRUE(Log()[2].Loading);
    // The probe copies its link when Loaded runs. Link() alone, read after the fact, could not
    // tell whether the reference was set before or after Loaded.
    EXPECT_EQ(Form->Probe1->LinkAtLoaded, Form->Probe2);
}

TEST_F(FormsReader, LoadedRunsOncePerObjectAndClearsLoading) {
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object Probe1: TProbe\n"
                                  "  end\n"
                                  "  object Probe2: TProbe\n"
                                  "  end\n"
                                  "end\n");
    // An exact count catches a skipped call as well as a repeated one.
    EXPECT_EQ(Form->Probe1->LoadedCount, 1);
    EXPECT_EQ(Form->Probe2->LoadedCount, 1);
    for (TComponent* c : Form->Components())
        EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
}

TEST_F(FormsReader, EventsAreBoundToTheFormsHandlersByName) {
    // The stream holds only the method's name. It resolves because TProbeForm lists Probe1Ping in
    // its class info.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object Probe1: TProbe\n"
                                  "    OnPing = Probe1Ping\n"
                                  "  end\n"
                                  "end\n");
    ASSERT_TRUE(static_cast<bool>(Form->Probe1->OnPing));
    EXPECT_EQ(HandlerName(Form->Probe1->OnPing), "Probe1Ping");
    // The flag goes from false to true, so the probe raises OnPing. The entry lands in this form's
    // Handled, which shows that the event is bound to this instance and not just to the right
    // method.
    Form->Probe1->SetFlag(true);
    EXPECT_EQ(Form->Handled, std::vector<std::string>{"Probe1Ping"});
}

TEST_F(FormsReader, NoHandlerRunsWhileLoadingEvenWhenBoundBeforeTheValue) {
    // Bindings placed before the values that would raise them.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object TrackBar1: TTrackBar\n"
                                  "    OnChange = TrackBar1Change\n"
                                  "    Max = 50\n"
                                  "    Position = 20\n"
                                  "  end\n"
                                  "  object CheckBox1: TCheckBox\n"
                                  "    OnClick = CheckBox1Click\n"
                                  "    Checked = True\n"
                                  "  end\n"
                                  "  object ComboBox1: TComboBox\n"
                                  "    OnClick = ComboBox1Click\n"
                                  "    Style = csDropDownList\n"
                                  "    Items.Strings = (\n"
                                  "      'a'\n"
                                  "      'b')\n"
                                  "    ItemIndex = 1\n"
                                  "  end\n"
                                  "end\n");
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(Form->Handled.empty()) << Form->Handled.front();
    // Holding events back must not lose the values themselves, so each control is checked for what
    // the stream assigned.
    EXPECT_EQ(Form->TrackBar1->Position(), 20);
    EXPECT_TRUE(Form->CheckBox1->Checked());
    EXPECT_EQ(Form->ComboBox1->ItemIndex(), 1);
    // The bindings are in place once loaded.
    Form->TrackBar1->SetPosition(21);
    // The box was loaded as checked, so this is a real change. The handlers record 21 and 0, the
    // new values, so each event comes after its value is stored.
    Form->CheckBox1->SetChecked(false);
    EXPECT_EQ(Form->Handled, (std::vector<std::string>{"TrackBar1Change:21", "CheckBox1Click:0"}));
}

TEST_F(FormsReader, DottedPathsReachSubObjectsAndBitmapData) {
    // The picture is built in code and written out by the bitmap itself, so the test needs no
    // fixed byte dump and covers writing and reading together.
    TBitmap source;
    source.SetPixelFormat(pf32bit);
    source.SetSize(3, 1);
    // With four bytes per pixel, x * 4 is the first byte of column x. The columns get 10, 20 and
    // 30, so a shifted or swapped column shows.
    for (int x = 0; x < 3; ++x)
        source.ScanLine(0)[x * 4] = static_cast<std::uint8_t>(10 * (x + 1));
    std::string hex;
    for (std::uint8_t b : source.WriteData()) {
        static const char* digits = "0123456789ABCDEF";
        // High half first, then low half: a byte of 0x2F becomes the characters 2F.
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    // Each dotted line is resolved through an object the probe already owns: Font and Picture are
    // created in its constructor, and the stream only fills them.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object Probe1: TProbe\n"
                                  "    Font.Height = -17\n"
                                  "    Font.Name = 'Segoe UI'\n"
                                  "    Font.Style = [fsBold, fsItalic]\n"
                                  "    Font.Color = clRed\n"
                                  "    Picture.Data = {" +
                                      hex +
                                      "}\n"
                                      "  end\n"
                                      "end\n");
    TProbe* p = Form->Probe1;
    EXPECT_EQ(p->Font()->Height(), -17);
    EXPECT_EQ(p->Font()->Name(), "Segoe UI");
    EXPECT_EQ(p->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(p->Font()->Color(), clRed);
    // The size checks are fatal because the loop below reads three pixels straight from the row; a
    // smaller picture would send it past the end.
    ASSERT_EQ(p->Picture()->Width(), 3);
    ASSERT_EQ(p->Picture()->Height(), 1);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(p->Picture()->ScanLine(0)[x * 4], 10 * (x + 1)) << "column " << x;
}

TEST_F(FormsReader, StringListsFillTheComboBox) {
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object ComboBox1: TComboBox\n"
                                  "    Style = csDropDownList\n"
                                  "    Items.Strings = (\n"
                                  "      'Left'\n"
                                  "      'Right'\n"
                                  "      'Center')\n"
                                  "    ItemIndex = 2\n"
                                  "    Text = 'Center'\n"
                                  "  end\n"
                                  "end\n");
    TComboBox* c = Form->ComboBox1;
    // The list must hold exactly these lines in stream order, since ItemIndex counts positions in
    // it from zero.
    EXPECT_EQ(c->Items()->List(), (std::vector<std::string>{"Left", "Right", "Center"}));
    // Index 2 is the third line, Center, so the stored index and the stored text agree here.
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(c->Text(), "Center");
}

// Newer streams store the list after the index and the text.
TEST_F(FormsReader, ComboBoxIndexAndTextMayComeBeforeTheItems) {
    // ItemIndex = 1 arrives while the list is still empty. The combo box has to keep it until the
    // items are known instead of rejecting it or falling back to -1.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  object ComboBox1: TComboBox\n"
                                  "    Style = csDropDownList\n"
                                  "    ItemIndex = 1\n"
                                  "    Text = 'Right'\n"
                                  "    Items.Strings = (\n"
                                  "      'Left'\n"
                                  "      'Right')\n"
                                  "  end\n"
                                  "  object Probe1: TProbe\n"
                                  "  end\n"
                                  "end\n");
    EXPECT_EQ(Form->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(Form->ComboBox1->Text(), "Right");
}

// One combo box setup and its expected result. The suite places Props between the Style line and
// the items, so both index and text are read before the list exists.
struct ComboLoadCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* Name;
    // Whole property lines, each with its indentation and closing newline, because they are pasted
    // into the text as they stand.
    const char* Props;
    // The index expected after loading; -1 means that nothing is selected.
    int Index;
    const char* Text;
};

// The list is always a, b. Index 5 is past its end and leaves no selection; text b is found at
// position 1; text z matches no item and is dropped. With index 0 and text b both stored, the
// index decides and the text becomes a.
const ComboLoadCase kComboLoadCases[] = {
    {"IndexOutsideTheList", "    ItemIndex = 5\n", -1, ""},
    {"TextPicksTheItem", "    Text = 'b'\n", 1, "b"},
    {"UnknownTextInAList", "    Text = 'z'\n", -1, ""},
    {"IndexWinsOverText", "    ItemIndex = 0\n    Text = 'b'\n", 0, "a"},
};

// WithParamInterface adds only the parameter, so the test base class comes in once, through
// FormsReader.
class ComboBoxLoading : public FormsReader, public ::testing::WithParamInterface<ComboLoadCase> {};

TEST_P(ComboBoxLoading, SettlesIndexAndTextOnceLoaded) {
    const ComboLoadCase& c = GetParam();
    // The first literal is turned into a std::string because two plain C strings cannot be joined
    // with +.
    ReadComponentText(Form.get(), std::string("object Form1: TProbeForm\n"
                                              "  object ComboBox1: TComboBox\n"
                                              "    Style = csDropDownList\n") +
                                      c.Props +
                                      "    Items.Strings = (\n"
                                      "      'a'\n"
                                      "      'b')\n"
                                      "  end\n"
                                      "end\n");
    EXPECT_EQ(Form->ComboBox1->ItemIndex(), c.Index);
    EXPECT_EQ(Form->ComboBox1->Text(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Table, ComboBoxLoading, ::testing::ValuesIn(kComboLoadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsReader, FormPropertiesAreApplied) {
    // Some lines, such as OldCreateOrder and PixelsPerInch, have no check below. They still count:
    // a property name the reader did not know would raise an exception and fail the test.
    ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                  "  BorderIcons = [biSystemMenu, biMinimize]\n"
                                  "  BorderStyle = bsSingle\n"
                                  "  Caption = 'Demo'\n"
                                  "  ClientHeight = 217\n"
                                  "  ClientWidth = 394\n"
                                  "  Color = clBtnFace\n"
                                  "  Font.Height = -11\n"
                                  "  OldCreateOrder = False\n"
                                  "  Position = poScreenCenter\n"
                                  "  PixelsPerInch = 96\n"
                                  "  TextHeight = 13\n"
                                  "end\n");
    EXPECT_EQ(Form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(Form->BorderStyle(), bsSingle);
    EXPECT_EQ(Form->Caption(), "Demo");
    // The height stands before the width in the text, so setting the width must leave the height
    // at 217.
    EXPECT_EQ(Form->ClientWidth(), 394);
    EXPECT_EQ(Form->ClientHeight(), 217);
    EXPECT_EQ(Form->Position(), poScreenCenter);
    EXPECT_EQ(Form->TextHeight(), 13);
}

// ---- failures --------------------------------------------------------------

struct BadStream {
    // Serves as the test's name suffix, with the same limits as in the combo box table.
    const char* Name;
    // A std::string and not a C string, because most cases are assembled from kHead and a tail.
    std::string Text;
    const char* Fragment; // expected in the message
    // The line the message must start with, counted from 1; 0 accepts a message that names any
    // line.
    int Line;
};

// Nests Levels group boxes inside the form and closes them all: Deep(2) opens the form, G0 and G1
// and ends with three end lines. The text is well formed, so depth is the only thing to object to.
std::string Deep(int Levels) {
    std::string s = "object Form1: TProbeForm\n";
    // Numbered names keep the objects distinct, so the error for a duplicate name cannot come
    // first.
    for (int i = 0; i < Levels; ++i)
        s += "object G" + std::to_string(i) + ": TGroupBox\n";
    for (int i = 0; i < Levels; ++i)
        s += "end\n";
    return s + "end\n";
}

// Every case creates something before it fails, so a leftover would show.
const std::string kHead = "object Form1: TProbeForm\n"
                          "  object Probe1: TProbe\n"
                          "    Value = 1\n"
                          "    OnPing = Probe1Ping\n"
                          "  end\n"
                          "  object CheckBox1: TCheckBox\n"
                          "  end\n";

// A Picture.Data block (length, then the file) holding a run-length BMP of
// 64 bytes that describes a picture of 1.2 GB.
std::string HugeRunLengthPicture() {
    // The size adds up as 14 bytes of file header, 40 of info header, 8 for two palette entries
    // and 2 of pixel data.
    std::vector<std::uint8_t> f(64, 0);
    // Stores the low n bytes of v, lowest first, as BMP headers need: 20000 is 0x4E20 and goes in
    // as 20 4E 00 00. n may be at most 4, the width of v.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(2, 64, 4);
    put(10, 62, 4);     // pixels after two palette entries
    put(14, 40, 4);     // info header
    // 20000 x 20000 pixels at three bytes each make the 1200000000 bytes that the expected message
    // quotes.
    put(18, 20000, 4);  // width
    put(22, 20000, 4);  // height
    put(26, 1, 2);      // planes
    put(28, 8, 2);      // bits per pixel
    put(30, 1, 4);      // RLE8
    // Lowest byte first, this gives 00 01, the run-length escape that ends the picture at once, so
    // no pixel is ever described.
    put(62, 0x0100, 2); // end of bitmap
    std::vector<std::uint8_t> block(4, 0);
    // The length takes four bytes, lowest first. Setting one is enough only while the file stays
    // under 256 bytes.
    block[0] = static_cast<std::uint8_t>(f.size());
    block.insert(block.end(), f.begin(), f.end());
    std::string hex;
    for (std::uint8_t b : block) {
        hex += "0123456789ABCDEF"[b >> 4];
        hex += "0123456789ABCDEF"[b & 15];
    }
    return hex;
}

const BadStream kBadStreams[] = {
    {"UnknownClass", kHead + "  object Thing1: TNoSuchThing\n  end\nend\n", "TNoSuchThing", 8},
    {"UnknownProperty", kHead + "  object Probe2: TProbe\n    Colour = 5\n  end\nend\n",
     "Probe2.Colour", 9},
    {"UnknownSubProperty", kHead + "  object Probe2: TProbe\n    Font.Weight = 5\n  end\nend\n",
     "Weight", 9},
    {"PathThroughPlainProperty", kHead + "  object Probe2: TProbe\n    Value.X = 5\n  end\nend\n",
     "Value", 9},
    {"StringForInteger", kHead + "  object Probe2: TProbe\n    Value = 'five'\n  end\nend\n",
     "Probe2.Value", 9},
    {"IntegerOutOfRange", kHead + "  object Probe2: TProbe\n    Value = 4294967296\n  end\nend\n",
     "Value", 9},
    {"ListForInteger", kHead + "  object Probe2: TProbe\n    Value = (\n      1)\n  end\nend\n",
     "Value", 9},
    {"BadEnumName", kHead + "  object ComboBox1: TComboBox\n    Style = csSideways\n  end\nend\n",
     "csSideways", 9},
    {"UnknownHandler", kHead + "  object Probe2: TProbe\n    OnPing = Probe2Ping\n  end\nend\n",
     "Probe2Ping", 9},
    {"UnresolvedReference", kHead + "  object Probe2: TProbe\n    Link = Probe9\n  end\nend\n",
     "Probe9", 9},
    {"ReferenceOfWrongClass", kHead + "  object Probe2: TProbe\n    Link = CheckBox1\n  end\nend\n",
     "CheckBox1", 9},
    {"DuplicateName", kHead + "  object Probe1: TProbe\n  end\nend\n", "Probe1", 8},
    {"FieldOfOtherClass", kHead + "  object ComboBox1: TProbe\n  end\nend\n", "ComboBox1", 8},
    {"InheritedMissing", kHead + "  inherited Probe7: TProbe\n  end\nend\n", "Probe7", 8},
    {"BadHex", kHead + "  object Probe2: TProbe\n    Picture.Data = {\n      0G}\n  end\nend\n",
     "bad hex", 10},
    {"BrokenBitmap",
     kHead + "  object Probe2: TProbe\n    Picture.Data = {\n      0500000042}\n  end\nend\n",
     "Picture.Data", 9},
    {"PictureOverTheAllocationLimit",
     kHead + "  object Probe2: TProbe\n    Picture.Data = {" + HugeRunLengthPicture() +
         "}\n  end\nend\n",
     "Probe2.Picture.Data: Error setting property Data: BMP: image of 20000 x 20000 pixels needs "
     "1200000000 bytes, more than the allocation limit",
     9},
    {"UnterminatedString", kHead + "  object Probe2: TProbe\n    Label = 'open\n  end\nend\n",
     "unterminated string", 9},
    {"TooDeep", Deep(80), "too deep", 0},
    {"RootClassMismatch", "object Form1: TComboBox\nend\n", "TComboBox", 1},
};

class FormReaderFailure : public FormsReader, public ::testing::WithParamInterface<BadStream> {};

TEST_P(FormReaderFailure, RaisesWithLineAndLeavesNothingBehind) {
    const BadStream& bad = GetParam();
    // Declared outside the try block so that the checks after the handler can still read it.
    std::string message;
    try {
        ReadComponentText(Form.get(), bad.Text);
        // Leaves the test at once, so the checks below run only after an exception was caught.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find(bad.Fragment), std::string::npos) << message;
    if (bad.Line > 0) {
        EXPECT_EQ(message.rfind("Line " + std::to_string(bad.Line) + ":", 0), 0u) << message;
    } else {
        EXPECT_EQ(message.rfind("Line ", 0), 0u) << message;
    }
    // Three views of the same cleanup: the form's owned components, all living probes even if
    // nobody owns them, and the form's child controls.
    EXPECT_EQ(Form->ComponentCount(), 0);
    EXPECT_EQ(TProbe::Live(), 0);
    EXPECT_EQ(Form->ControlCount(), 0);
    // The fields are plain pointers, so any left set would point at a deleted object.
    EXPECT_EQ(Form->Probe1, nullptr);
    EXPECT_EQ(Form->CheckBox1, nullptr);
    EXPECT_EQ(Form->ComboBox1, nullptr);
    // A form stuck in the loading state would go on behaving as if a read were under way.
    EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
    EXPECT_FALSE(Form->ComponentState().Contains(csReading));
    // The header had already supplied Form1 in most cases, so the name must be put back to what it
    // was before the read.
    EXPECT_EQ(Form->Name(), "");
    // The form is still usable: a good stream reads into it afterwards.
    ReadComponentText(Form.get(),
                      "object Form1: TProbeForm\n  object Probe1: TProbe\n  end\nend\n");
    // Probe1 can be created again, so neither its name nor its field is still taken by the failed
    // attempt.
    EXPECT_NE(Form->Probe1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Malformed, FormReaderFailure, ::testing::ValuesIn(kBadStreams),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsReader, ObjectsAlreadyThereAreKeptWhenALaterReadFails) {
    ReadComponentText(Form.get(),
                      "object Form1: TProbeForm\n  object Probe1: TProbe\n  end\nend\n");
    // Remembered to show that the very same object survives, not a new one under the same name.
    TProbe* kept = Form->Probe1;
    // Nowhere is looked up after Probe2 has been created, so the failure has something to undo
    // next to something it must not touch.
    EXPECT_THROW(ReadComponentText(Form.get(), "object Form1: TProbeForm\n"
                                               "  object Probe2: TProbe\n"
                                               "    Link = Nowhere\n"
                                               "  end\n"
                                               "end\n"),
                 Exception);
    EXPECT_EQ(Form->Probe1, kept);
    EXPECT_EQ(Form->Probe2, nullptr);
    EXPECT_EQ(Form->ComponentCount(), 1);
    // The name goes back to its value before the failed read, which is Form1 here and was empty in
    // the table of malformed streams.
    EXPECT_EQ(Form->Name(), "Form1");
}

TEST(FormResourceName, IsTheUpperCasedClassName) {
    // Only the case changes: the leading T and the digit stay.
    EXPECT_EQ(FormResourceName("TForm1"), "TFORM1");
    EXPECT_EQ(FormResourceName("TProbeForm"), "TPROBEFORM");
}

} // namespace
} // namespace formtest
