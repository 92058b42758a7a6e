// Storing components as form text, and reading back what was stored.
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"
#include "tests/forms_support.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace formtest {
namespace {

// Loads component trees from form text into live probe forms, stores them again and checks that
// nothing changed. Hand-written text gives exact expectations for values, references, events and
// property order; the corpus files give breadth, applied first whole and then cut down by Prune
// and Settable to what the class registry knows. Round trips take one path: read into a first
// form, write, read that text into a second form, write again, and compare the two texts as well
// as the objects. SetUp registers the probe classes and empties the shared log before each test,
// so none depends on an earlier one.
class FormsWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp can run many times in one process, so RegisterProbes has to bear being called
        // again when the classes are already known.
        RegisterProbes();
        Log().clear();
    }
};

// Everything the framework can store: sub-objects, sets, floats, strings
// with quotes and non-ASCII text, lists, bitmaps, references both ways,
// events, nesting, and the standard controls' own properties.
const char* const kRich = "object Form1: TProbeForm\n"
                          "  Left = 219\n"
                          "  Top = 108\n"
                          "  BorderIcons = [biSystemMenu, biMinimize]\n"
                          "  BorderStyle = bsSingle\n"
                          "  Caption = 'It''s a demo'\n"
                          "  ClientHeight = 217\n"
                          "  ClientWidth = 394\n"
                          "  Color = clBtnFace\n"
                          "  Font.Charset = DEFAULT_CHARSET\n"
                          "  Font.Color = clWindowText\n"
                          "  Font.Height = -11\n"
                          "  Font.Name = 'MS Sans Serif'\n"
                          "  Font.Style = []\n"
                          "  OldCreateOrder = False\n"
                          "  Position = poScreenCenter\n"
                          "  PixelsPerInch = 96\n"
                          "  TextHeight = 13\n"
                          "  object Label1: TLabel\n"
                          "    Left = 112\n"
                          "    Top = 190\n"
                          "    Width = 72\n"
                          "    Height = 13\n"
                          "    Caption = 'Gr'#246#223'e:'\n"
                          "  end\n"
                          "  object TrackBar1: TTrackBar\n"
                          "    Left = 120\n"
                          "    Top = 160\n"
                          "    Width = 261\n"
                          "    Height = 22\n"
                          "    Max = 350\n"
                          "    Position = 118\n"
                          "    SelEnd = 40\n"
                          "    SelStart = 10\n"
                          "    TabOrder = 1\n"
                          "    TickMarks = tmBoth\n"
                          "    TickStyle = tsNone\n"
                          "    OnChange = TrackBar1Change\n"
                          "  end\n"
                          "  object GroupBox1: TGroupBox\n"
                          "    Left = 8\n"
                          "    Top = 8\n"
                          "    Width = 377\n"
                          "    Height = 83\n"
                          "    Caption = 'Group'\n"
                          "    TabOrder = 0\n"
                          "    object CheckBox1: TCheckBox\n"
                          "      Left = 16\n"
                          "      Top = 178\n"
                          "      Width = 73\n"
                          "      Height = 17\n"
                          "      Caption = 'ShowText'\n"
                          "      Checked = True\n"
                          "      State = cbChecked\n"
                          "      TabOrder = 0\n"
                          "      OnClick = CheckBox1Click\n"
                          "    end\n"
                          "  end\n"
                          "  object ComboBox1: TComboBox\n"
                          "    Left = 191\n"
                          "    Top = 187\n"
                          "    Width = 97\n"
                          "    Height = 21\n"
                          "    Style = csDropDownList\n"
                          "    Font.Charset = RUSSIAN_CHARSET\n"
                          "    Font.Color = 5322270\n"
                          "    Font.Height = -12\n"
                          "    Font.Name = 'Segoe UI'\n"
                          "    Font.Style = [fsItalic]\n"
                          "    ItemHeight = 13\n"
                          "    Items.Strings = (\n"
                          "      'Left'\n"
                          "      'Right'\n"
                          "      'Center'\n"
                          "      'Position')\n"
                          "    ItemIndex = 3\n"
                          "    ParentFont = False\n"
                          "    TabOrder = 2\n"
                          "    Text = 'Position'\n"
                          "    OnClick = ComboBox1Click\n"
                          "  end\n"
                          "  object Probe1: TProbe\n"
                          "    Value = 42\n"
                          "    Label = 'probe'\n"
                          "    Ratio = 2.25\n"
                          "    Link = Probe2\n"
                          "    Font.Style = [fsBold]\n"
                          "    OnPing = Probe1Ping\n"
                          "  end\n"
                          "  object Probe2: TProbe\n"
                          "    Link = Form1.Probe1\n"
                          "  end\n"
                          "end\n";

// Comparing the two stored texts catches a value that changes on the way, but a property the first
// read dropped would be missing from both. That is why the long run of explicit expectations
// follows: it ties the second form to what kRich says.
TEST_F(FormsWriter, ReadingWhatWasWrittenGivesTheSameObjectsAndValues) {
    TProbeForm first(nullptr);
    {
        // Give Probe1 a small picture to carry as Data.
        ReadComponentText(&first, kRich);
        // kRich has no picture, so this bitmap is the one thing the first form holds that was not
        // read from text. It must reach the second form through the stored text alone.
        TBitmap* pic = first.Probe1->Picture();
        pic->SetPixelFormat(pf32bit);
        pic->SetSize(2, 2);
        // A row of two 32-bit pixels is 2 * 4 = 8 bytes, so index 5 is in range: the second byte
        // of the second pixel. Marking a byte in row 1, away from the start of the data, shows
        // that rows and offsets survive and not just the size.
        pic->ScanLine(1)[5] = 0x7F;
    }
    const std::string written = WriteComponentText(&first, dfm::LineBreak::LF);

    TProbeForm second(nullptr);
    ReadComponentText(&second, written);
    // Both stores must use the same line break, or the texts would differ even for equal forms.
    EXPECT_EQ(WriteComponentText(&second, dfm::LineBreak::LF), written);

    EXPECT_EQ(second.Name(), "Form1");
    EXPECT_EQ(second.Caption(), "It's a demo");
    EXPECT_EQ(second.BorderStyle(), bsSingle);
    EXPECT_EQ(second.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(second.ClientWidth(), 394);
    EXPECT_EQ(second.Label1->Caption(), first.Label1->Caption());
    // The form text spells the two letters as #246 and #223, and the caption in memory is UTF-8,
    // so they arrive as C3 B6 and C3 9F. The literal is split before "e:" because a hex escape
    // takes in every hex digit after it, and \x9Fe would be read as one number too big for a char.
    EXPECT_EQ(second.Label1->Caption(), "Gr\xC3\xB6\xC3\x9F"
                                        "e:");
    EXPECT_EQ(second.TrackBar1->Max(), 350);
    EXPECT_EQ(second.TrackBar1->Position(), 118);
    // kRich names SelEnd 40 before SelStart 10. Both must come through, so setting one may not
    // drag the other along.
    EXPECT_EQ(second.TrackBar1->SelStart(), 10);
    EXPECT_EQ(second.TrackBar1->SelEnd(), 40);
    EXPECT_EQ(second.TrackBar1->TickMarks(), tmBoth);
    EXPECT_EQ(second.TrackBar1->TickStyle(), tsNone);
    EXPECT_EQ(second.TrackBar1->TabOrder(), 1);
    // GroupBox1 has tab order 0 although TrackBar1, with 1, stands before it in the text. The
    // order must come from the stored values, not from the order of creation.
    EXPECT_EQ(second.GroupBox1->TabOrder(), 0);
    EXPECT_EQ(second.ComboBox1->TabOrder(), 2);
    // CheckBox1 is a field of the form but stands inside GroupBox1 in the text. The nesting has to
    // decide the parent, whichever object holds the field.
    EXPECT_EQ(second.CheckBox1->Parent(), second.GroupBox1);
    EXPECT_TRUE(second.CheckBox1->Checked());
    EXPECT_EQ(second.ComboBox1->Items()->List(), first.ComboBox1->Items()->List());
    // Index 3 picks the last of four strings, so it has a meaning only once Items is filled. kRich
    // lists Items.Strings before ItemIndex for the same reason.
    EXPECT_EQ(second.ComboBox1->ItemIndex(), 3);
    EXPECT_EQ(second.ComboBox1->Style(), csDropDownList);
    EXPECT_FALSE(second.ComboBox1->ParentFont());
    EXPECT_EQ(second.ComboBox1->Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(second.ComboBox1->Font()->Color(), 5322270);
    EXPECT_EQ(second.ComboBox1->Font()->Style(), TFontStyles{fsItalic});
    // TrackBar1 has no font lines in kRich, so it keeps ParentFont and shows the form's height of
    // -11. ComboBox1 is the opposite case, with ParentFont False and a font of its own.
    EXPECT_TRUE(second.TrackBar1->ParentFont());
    EXPECT_EQ(second.TrackBar1->Font()->Height(), -11);
    EXPECT_EQ(second.Probe1->Value(), 42);
    EXPECT_EQ(second.Probe1->Label(), "probe");
    EXPECT_DOUBLE_EQ(second.Probe1->Ratio(), 2.25);
    // Probe1 names Probe2 before Probe2 has been read, so this link can be resolved only later;
    // Probe2 points back by the qualified name Form1.Probe1. The first form is still alive and is
    // also called Form1, so comparing pointers shows that the links stay within the second form.
    EXPECT_EQ(second.Probe1->Link(), second.Probe2);
    EXPECT_EQ(second.Probe2->Link(), second.Probe1);
    EXPECT_EQ(second.Probe1->Font()->Style(), TFontStyles{fsBold});
    // Stops the test on a wrong width, since the next line indexes into a row that might then be
    // too short.
    ASSERT_EQ(second.Probe1->Picture()->Width(), 2);
    EXPECT_EQ(second.Probe1->Picture()->ScanLine(1)[5], 0x7F);
    EXPECT_EQ(HandlerName(second.Probe1->OnPing), "Probe1Ping");
    EXPECT_EQ(HandlerName(second.ComboBox1->OnClick), "ComboBox1Click");
    EXPECT_EQ(HandlerName(second.TrackBar1->OnChange), "TrackBar1Change");
    // A matching handler name does not prove that the event reaches the form, so the box is
    // unchecked to make it fire. Handled must then hold exactly one entry, which also shows that
    // loading Checked = True did not raise OnClick.
    second.CheckBox1->SetChecked(false);
    EXPECT_EQ(second.Handled, std::vector<std::string>{"CheckBox1Click:0"});
}

// Stores the same form twice, once with an untouched probe and once after two changes. It looks at
// the dfm tree instead of the text, so that a missing property can be told from one stored with a
// default value.
TEST_F(FormsWriter, StoresOnlyWhatDiffersFromTheDefaults) {
    TProbeForm form(nullptr);
    form.SetName("Form1");
    // The form is the probe's owner: it stores the probe as a child and destroys it, so the raw
    // pointer needs no delete here.
    auto* probe = new TProbe(&form);
    probe->SetName("Probe1");
    const dfm::Object bare = WriteComponent(&form);
    ASSERT_EQ(bare.children.size(), 1u);
    // A stored font is stored whole (its attributes have no defaults);
    // nothing else of a new probe is.
    for (const dfm::Property& p : bare.children[0].properties)
        EXPECT_EQ(p.name.rfind("Font.", 0), 0u) << p.name;

    probe->SetValue(5);
    probe->Font()->SetHeight(-20);
    // The tree from WriteComponent is a snapshot. bare does not follow the two changes, so the
    // form has to be stored again.
    const dfm::Object changed = WriteComponent(&form);
    const dfm::Object& p = changed.children[0];
    EXPECT_NE(p.FindProperty("Value"), nullptr);
    EXPECT_EQ(p.FindProperty("Label"), nullptr);
    EXPECT_EQ(p.FindProperty("Flag"), nullptr);
    EXPECT_EQ(p.FindProperty("Link"), nullptr);
    EXPECT_EQ(p.FindProperty("OnPing"), nullptr);
    // An empty picture is not stored.
    EXPECT_EQ(p.FindProperty("Picture.Data"), nullptr);
    ASSERT_NE(p.FindProperty("Font.Height"), nullptr);
    EXPECT_EQ(*p.FindProperty("Font.Height")->value.As<std::int64_t>(), -20);
}

// The text gives the properties out of order, with the event first and Left last. What the writer
// puts out must follow the class and not the order in which the values were read.
TEST_F(FormsWriter, PropertiesFollowThePublishedOrderAndChildrenFollowProperties) {
    TProbeForm form(nullptr);
    ReadComponentText(&form, "object Form1: TProbeForm\n"
                             "  object TrackBar1: TTrackBar\n"
                             "    OnChange = TrackBar1Change\n"
                             "    Position = 3\n"
                             "    TickStyle = tsNone\n"
                             "    Max = 5\n"
                             "    Top = 2\n"
                             "    Left = 1\n"
                             "  end\n"
                             "end\n");
    // Width, Height and TabOrder will appear in the result although the text names none of them:
    // the writer goes by what the live control holds, not by what was read into it.
    const dfm::Object root = WriteComponent(&form);
    ASSERT_EQ(root.children.size(), 1u);
    std::vector<std::string> names;
    for (const dfm::Property& p : root.children[0].properties)
        names.push_back(p.name);
    // The stored value always comes before the event that it would raise.
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Top", "Width", "Height", "Max", "Position",
                                               "TabOrder", "TickStyle", "OnChange"}));
}

// An event is stored as the name of a handler, as in OnPing = Probe1Ping in kRich. A lambda
// assigned in code has no such name, so the property has to be left out altogether.
TEST_F(FormsWriter, AHandlerSetInCodeIsNotStored) {
    TProbeForm form(nullptr);
    form.SetName("Form1");
    auto* probe = new TProbe(&form);
    probe->SetName("Probe1");
    probe->OnPing = [](TObject*) {};
    EXPECT_EQ(WriteComponent(&form).children[0].FindProperty("OnPing"), nullptr);
}

// Sorted because a directory iterator gives its entries in no fixed order, and failures should
// come in the same order on each run. A missing directory makes the iterator throw, which fails
// the test that asked for the files.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::CorpusRoot() / "dfm"))
        if (entry.path().extension() == ".dfm") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode hands the reader the file's own line breaks. A file that cannot be opened gives
// empty text, which ReadText refuses, so it does not pass for an empty form.
dfm::Object ReadTree(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return dfm::ReadText(buffer.str());
}

// The corpus holds real form files with many classes the framework does not
// have. Applied to a form as they are (the root class renamed to ours), each
// either loads or fails with a line-numbered message, and a failure leaves
// no component behind.
TEST_F(FormsWriter, CorpusFilesLoadOrFailCleanly) {
    const auto files = CorpusFiles();
    // Without this an empty corpus would let the loop below pass having checked nothing.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        dfm::Object tree = ReadTree(path);
        // Only the root is renamed, because it is applied to a form that already exists. Unknown
        // child classes stay as they are, since refusing them properly is part of the test.
        tree.className = "TProbeForm";
        // A new form for each file, so that the counts of zero checked after a failure speak about
        // this file alone.
        TProbeForm form(nullptr);
        try {
            ReadComponent(&form, tree);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().rfind("Line ", 0), 0u) << path << ": " << e.Message();
            // Owned components and parented controls are counted apart, so both must be zero; an
            // object taken out of one list could still be left in the other.
            EXPECT_EQ(form.ComponentCount(), 0) << path;
            EXPECT_EQ(form.ControlCount(), 0) << path;
        }
    }
}

// Whether Cls publishes the dotted path as a value the stream can set here:
// events and references are left out, their targets may be gone.
bool Settable(const TClassInfo* Cls, const std::string& Path) {
    // The path is walked part by part, with Cls moving into the class of each sub-object. For
    // Font.Height the first round finds Font, of kind tkClass, and steps into its class; the
    // second finds no further dot and judges Height by its kind. A null Cls, passed in or met on
    // the way, ends the loop and the path is refused.
    std::size_t start = 0;
    while (Cls) {
        const std::size_t dot = Path.find('.', start);
        const std::string part =
            Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            // A string list stores its content under the single name Strings, which is accepted
            // here by name instead of being looked up. Items.Strings passes this way, and any
            // other last part under a list is refused.
            if (Cls->InheritsFrom(TStrings::ClassInfo())) return part == "Strings";
            const TPropInfo* p = Cls->FindProperty(part);
            // A path that ends on a tkClass property, such as Font alone, names a sub-object and
            // no value, so it is refused like an unknown name.
            return p && p->Kind != tkClass && p->Kind != tkMethod && p->Kind != tkComponentRef;
        }
        const TPropInfo* p = Cls->FindProperty(part);
        if (!p || p->Kind != tkClass) return false;
        Cls = p->PropClass;
        start = dot + 1;
    }
    return false;
}

// Keeps what the framework has: objects of registered classes (a child of
// an unknown class goes with it) and the properties their classes publish.
int Prune(dfm::Object& Obj, const TClassInfo* Cls) {
    // In form files an inherited object amends one that an ancestor form has made, and an inline
    // one stands for a frame. No ancestor is loaded here, so each object kept, the root included,
    // becomes a plain one.
    Obj.kind = dfm::ObjectKind::Object;
    std::erase_if(Obj.properties, [&](const dfm::Property& p) { return !Settable(Cls, p.name); });
    // A class can be registered and still have no factory, and then no object of it can be made.
    // This must come before the loop below, which hands the result of GetClass on without checking
    // it.
    std::erase_if(Obj.children, [](const dfm::Object& c) {
        const TClassInfo* cls = GetClass(c.className);
        return !cls || !cls->Factory();
    });
    // Counts the objects below Obj and not Obj itself. A root holding a group box with one check
    // box gives 1 + (1 + 0) = 2.
    int kept = 0;
    for (dfm::Object& c : Obj.children)
        kept += 1 + Prune(c, GetClass(c.className));
    return kept;
}

// The same files cut down to what the framework has: they load, and what the
// writer stores reads back to the same objects and values.
TEST_F(FormsWriter, CorpusFilesCutToKnownClassesRoundTrip) {
    // Sum of the objects Prune kept over all the files. The lower bound at the end of the test
    // stops it from passing on trees cut down to bare forms.
    int objects = 0;
    for (const auto& path : CorpusFiles()) {
        dfm::Object tree = ReadTree(path);
        tree.className = "TProbeForm";
        objects += Prune(tree, &TProbeForm::ClassInfo());
        TProbeForm first(nullptr);
        ASSERT_NO_THROW(ReadComponent(&first, tree)) << path;
        const std::string written = WriteComponentText(&first);
        TProbeForm second(nullptr);
        ASSERT_NO_THROW(ReadComponentText(&second, written)) << path << "\n" << written;
        EXPECT_EQ(WriteComponentText(&second), written) << path;
        // Equal texts say nothing about a value the writer leaves out, so the live forms are
        // compared too.
        ExpectSameValues(&first, &second, path.filename().string());
        // With equal counts, finding each component of the first form by name in the second also
        // rules out extra ones there.
        ASSERT_EQ(first.ComponentCount(), second.ComponentCount()) << path;
        for (TComponent* c : first.Components()) {
            TComponent* other = second.FindComponent(c->Name());
            ASSERT_NE(other, nullptr) << path << ": " << c->Name();
            ExpectSameValues(c, other, path.filename().string() + ":" + c->Name());
        }
    }
    // Labels, check boxes, combo boxes, group boxes and track bars survive.
    EXPECT_GT(objects, 50);
}

} // namespace
} // namespace formtest
