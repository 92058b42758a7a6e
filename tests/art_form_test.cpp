// The generated form file: it is the one committed, it loads into the demo's
// window without running a handler and with every control in agreement, and
// its binary blocks have the framework's layout.
#include "tools/artgen/Artwork.h"
#include "tools/artgen/FormStream.h"
#include "tools/artgen/Icon.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormText.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "tests/support/DemoFormStandIn.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string SourceRoot() {
    // The namespace is needed: without it this function would call itself.
    return testsupport::SourceRoot().string();
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps CR LF pairs as they are on every platform. A file that cannot be opened
    // gives an empty string and no error, which is why a caller has to check for that if it wants
    // its own message.
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The line ends are dropped and blank lines stay as empty strings. Text that ends with CR LF gives
// no extra empty line: "a\r\nb\r\n" yields "a" and "b", and then start equals the size. A last
// line without a terminator is still kept.
std::vector<std::string> SplitCrlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Nesting level at two spaces per level, so six spaces give 3. An empty or all-blank line counts
// as level 0.
int Depth(const std::string& line) {
    const std::size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? 0 : int(n) / 2;
}

TEST(Unit1Form, CommittedFileIsWhatTheGeneratorWrites) {
    const std::string committed = ReadFile(SourceRoot() + "/app/Unit1.dfm");
    // An empty result is reported separately, so that an absent file is not mistaken for an
    // outdated one.
    ASSERT_FALSE(committed.empty())
        << "app/Unit1.dfm is missing; run artgen --write " << SourceRoot();
    // One comparison of the whole text, but with a short message: the
    // difference in the artwork can be kilobytes of hex.
    EXPECT_TRUE(committed == artgen::Unit1Form())
        << "app/Unit1.dfm differs from the generator's output; run artgen --write " << SourceRoot();
}

TEST(Unit1Form, CommittedIconIsWhatTheGeneratorWrites) {
    const std::string committed = ReadFile(SourceRoot() + "/app/MainIcon.ico");
    const std::vector<std::uint8_t> icon = artgen::MainIconFile();
    // The icon's bytes are copied into a string so that both sides have the same type. An absent
    // file reads as empty and fails this same comparison.
    EXPECT_TRUE(committed == std::string(icon.begin(), icon.end()))
        << "app/MainIcon.ico differs from the generator's output; run artgen --write "
        << SourceRoot();
}

TEST(Unit1Form, EveryLineEndsWithCrlf) {
    const std::string text = artgen::Unit1Form();
    // Without two characters, size() - 2 would wrap round and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR and LF are checked from both sides, so neither may stand alone. The index test comes
        // first in each condition to keep the neighbour inside the text, and the first bad byte
        // ends the test.
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
        ASSERT_NE(text[i], '\t') << "tab at byte " << i;
    }
}

// The generated text loaded into real components, as the program loads its
// form, into the stand-in for the program's TForm1.
class GeneratedWindow : public ::testing::Test {
protected:
    // Each test gets a new fixture and so a freshly loaded form. A test may therefore change a
    // control, as the check box test does, without affecting the others.
    void SetUp() override {
        vcl::ReadComponentText(&Form, testsupport::ForStandIn(artgen::Unit1Form()));
    }

    testsupport::TDemoForm Form{nullptr};
};

TEST_F(GeneratedWindow, LoadsWithoutRunningAHandler) {
    // Loading sets properties such as the check marks and positions, and none of that may count as
    // a user's change.
    EXPECT_EQ(Form.Handled, 0);
    // The handlers are bound all the same.
    ASSERT_NE(Form.CheckBox3, nullptr);
    // Setting the opposite of the current state makes this a real change whatever the form text
    // says, so exactly one handler run is expected.
    Form.CheckBox3->SetChecked(!Form.CheckBox3->Checked());
    EXPECT_EQ(Form.Handled, 1);
}

TEST_F(GeneratedWindow, EveryControlSitsInItsBox) {
    struct Case {
        vcl::TControl* control;
        vcl::TWinControl* parent;
    };
    // The three bars belong to the group boxes, so their coordinates are relative to a box and are
    // measured against its client area, not the form's.
    const Case cases[] = {
        {Form.Label1, &Form},
        {Form.TrackBar1, &Form},
        {Form.CheckBox2, &Form},
        {Form.GroupBox1, &Form},
        {Form.ComboBox1, &Form},
        {Form.GroupBox2, &Form},
        {Form.CheckBox1, &Form},
        {Form.CheckBox3, &Form},
        {Form.KestroProgress1, Form.GroupBox1},
        {Form.KestroProgress2, Form.GroupBox1},
        {Form.KestroAniProgress1, Form.GroupBox2},
    };
    // Ties the table to the form: a control added to the form without a row here fails the count.
    EXPECT_EQ(Form.ComponentCount(), int(std::size(cases)));
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr);
        SCOPED_TRACE(c.control->Name());
        EXPECT_EQ(c.control->Parent(), c.parent);
        // Wholly inside the parent's client area.
        EXPECT_GE(c.control->Left(), 0);
        EXPECT_GE(c.control->Top(), 0);
        // The right and bottom edges may touch the end of the client area but not pass it.
        EXPECT_LE(c.control->Left() + c.control->Width(), c.parent->ClientWidth());
        EXPECT_LE(c.control->Top() + c.control->Height(), c.parent->ClientHeight());
    }
}

// The controls show what the bars do: the track bar spans the bars' width,
// each box and the list match every bar.
TEST_F(GeneratedWindow, ControlsAgreeWithTheBars) {
    const std::vector<std::pair<std::string, TKestroProgress*>> bitmapBars = {
        {"KestroProgress1", Form.KestroProgress1}, {"KestroProgress2", Form.KestroProgress2}};
    ASSERT_NE(Form.KestroAniProgress1, nullptr);
    ASSERT_NE(Form.ComboBox1, nullptr);
    // The list shows the alignment it has chosen.
    ASSERT_GE(Form.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(Form.ComboBox1->Text(),
              Form.ComboBox1->Items()->Strings(Form.ComboBox1->ItemIndex()));
    // Every bar is compared with the same five controls, so when all calls pass the bars also
    // agree with each other.
    const auto agree = [&](const std::string& name, int position, int width, bool showText,
                           bool animated, bool shadow, int alignment) {
        SCOPED_TRACE(name);
        EXPECT_EQ(position, Form.TrackBar1->Position());
        EXPECT_EQ(width, Form.TrackBar1->Max());
        EXPECT_EQ(showText, Form.CheckBox2->Checked());
        EXPECT_EQ(animated, Form.CheckBox1->Checked());
        EXPECT_EQ(shadow, Form.CheckBox3->Checked());
        // The alignment's number is compared with the list index, so the order of the list entries
        // has to follow the order of the enumeration.
        EXPECT_EQ(alignment, Form.ComboBox1->ItemIndex());
    };
    for (const auto& [name, bar] : bitmapBars) {
        ASSERT_NE(bar, nullptr);
        agree(name, bar->Position(), bar->Width(), bar->ShowText(), bar->Animated(),
              bar->TextShadow(), int(bar->TextAlignment()));
    }
    TKestroAniProgress* ani = Form.KestroAniProgress1;
    // The animated bar is passed separately because the list above holds TKestroProgress pointers.
    agree("KestroAniProgress1", ani->Position(), ani->Width(), ani->ShowText(), ani->Animated(),
          ani->TextShadow(), int(ani->TextAlignment()));
}

// Each bar's size is read before its position, so the caption it shows is the
// one a bar sized first and then moved computes.
TEST_F(GeneratedWindow, CaptionsComeFromSizeAndPosition) {
    for (TKestroProgress* bar : {Form.KestroProgress1, Form.KestroProgress2}) {
        ASSERT_NE(bar, nullptr);
        SCOPED_TRACE(bar->Name());
        // A bar made by hand, sized first and moved afterwards, gives the caption to expect.
        // Nothing else is set on it, so the caption may depend only on these two.
        TKestroProgress fresh(nullptr);
        fresh.SetBounds(0, 0, bar->Width(), bar->Height());
        fresh.SetPosition(bar->Position());
        EXPECT_EQ(bar->CaptionText(), fresh.CaptionText());
        // Rules out a match between two bars that both still show an empty position.
        EXPECT_NE(bar->CaptionText(), "0%");
    }
    TKestroAniProgress fresh(nullptr);
    TKestroAniProgress* ani = Form.KestroAniProgress1;
    fresh.SetBounds(0, 0, ani->Width(), ani->Height());
    fresh.SetPosition(ani->Position());
    EXPECT_EQ(ani->CaptionText(), fresh.CaptionText());
    EXPECT_NE(ani->CaptionText(), "0%");
}

// The controls that take the focus are tabbed through in the order the form
// lists them.
TEST_F(GeneratedWindow, TabOrderFollowsTheForm) {
    int expected = 0;
    for (vcl::TControl* c : Form.ControlList()) {
        const auto* windowed = dynamic_cast<const vcl::TWinControl*>(c);
        // Labels are passed over explicitly, since they take no focus and must not use up a number
        // in the sequence.
        if (!windowed || dynamic_cast<const vcl::TLabel*>(c)) continue;
        EXPECT_EQ(windowed->TabOrder(), expected++) << c->Name();
    }
    // The form has eight direct children and one is a label, which leaves seven. The count also
    // keeps the test from passing on an empty list.
    EXPECT_EQ(expected, 7);
}

// The pictures the bars hold are the generator's.
TEST_F(GeneratedWindow, BarsHoldTheArtwork) {
    struct Case {
        vcl::TBitmap* bitmap;
        vcl::bmp::Image image;
    };
    // The expected pictures are made afresh by the generator and do not come from the form text,
    // so this covers the whole way through the text and the loader into the bitmap.
    const Case cases[] = {
        {Form.KestroProgress1->Images(), artgen::CapsuleImages()},
        {Form.KestroProgress2->Images(), artgen::SlimBarImages()},
        {Form.KestroAniProgress1->MainBitmap(), artgen::BlueStripeTile()},
        {Form.KestroAniProgress1->BackBitmap(), artgen::GreyStripeTile()},
        {Form.KestroAniProgress1->ForeBitmap(), artgen::FrameOverlay()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.bitmap, nullptr);
        EXPECT_EQ(c.bitmap->Width(), c.image.width);
        EXPECT_EQ(c.bitmap->Height(), c.image.height);
        // Compares the complete stored block, headers included. The size checks before it give a
        // readable message when the dimensions are what differs.
        EXPECT_EQ(c.bitmap->WriteData(), artgen::BitmapData(c.image));
    }
}

// The framework's own reader takes the text, and its writer spells the tree
// back byte for byte: the generator writes exactly the framework's layout.
TEST(Unit1Form, FormReaderReadsItAndWriterSpellsItTheSame) {
    const std::string text = artgen::Unit1Form();
    const vcl::dfm::Object root = vcl::dfm::ReadText(text);
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    // Compared as one condition, so that a failure does not print the whole form with its hex
    // blocks.
    EXPECT_TRUE(vcl::dfm::WriteText(root, vcl::dfm::LineBreak::CRLF) == text);

    const vcl::dfm::Object* combo = root.FindChild("ComboBox1");
    ASSERT_NE(combo, nullptr);
    const vcl::dfm::Property* items = combo->FindProperty("Items.Strings");
    ASSERT_NE(items, nullptr);
    // As gives a null pointer when the value is of another kind, so this also checks that the
    // property is a list.
    const vcl::dfm::List* list = items->value.As<vcl::dfm::List>();
    ASSERT_NE(list, nullptr);
    std::vector<std::u16string> names;
    // An entry that is not a string becomes "?", which makes the comparison below fail instead of
    // following a null pointer.
    for (const vcl::dfm::Value& v : list->items)
        names.push_back(v.As<std::u16string>() ? *v.As<std::u16string>() : u"?");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Left", u"Right", u"Center", u"Position"}));
}

// Each Data block holds exactly the generator's picture.
TEST(Unit1Form, DataBlocksHoldTheArtwork) {
    // This looks at the parsed text only and creates no components, so a failure here points to
    // the text and not to how a bar loads its bitmap.
    const vcl::dfm::Object root = vcl::dfm::ReadText(artgen::Unit1Form());
    for (const artgen::NamedImage& n : artgen::AllImages()) {
        SCOPED_TRACE(n.name);
        // "KestroAniProgress1.MainBitmap" splits into the object name and "MainBitmap", to which
        // ".Data" is added to get the property's name in the form.
        const std::size_t dot = n.name.find('.');
        const std::string object = n.name.substr(0, dot), prop = n.name.substr(dot + 1) + ".Data";
        // The search goes down one level at a time, so the box that holds the bar has to be found
        // first.
        const vcl::dfm::Object* box =
            root.FindChild(object == "KestroAniProgress1" ? "GroupBox2" : "GroupBox1");
        ASSERT_NE(box, nullptr);
        const vcl::dfm::Object* bar = box->FindChild(object);
        ASSERT_NE(bar, nullptr);
        const vcl::dfm::Property* data = bar->FindProperty(prop);
        ASSERT_NE(data, nullptr);
        const vcl::dfm::Binary* bytes = data->value.As<vcl::dfm::Binary>();
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes->bytes, artgen::BitmapData(n.image));
    }
}

TEST(Unit1Form, ComboBoxItemsAreTheFourAlignments) {
    const std::string text = artgen::Unit1Form();
    // The closing bracket stands on the last item's line, and the match includes the indentation
    // and line ends.
    const std::string items = "    Items.Strings = (\r\n"
                              "      'Left'\r\n"
                              "      'Right'\r\n"
                              "      'Center'\r\n"
                              "      'Position')\r\n";
    EXPECT_NE(text.find(items), std::string::npos);
}

TEST(Unit1Form, DataLinesHoldSixtyFourHexDigitsAtTheRightIndent) {
    const std::vector<std::string> lines = SplitCrlf(artgen::Unit1Form());
    int blocks = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(".Data = {") == std::string::npos) continue;
        ++blocks;
        SCOPED_TRACE(lines[i]);
        // The hex lines sit one level deeper than the line that opens the block: six spaces there
        // give level 3, and so eight spaces here.
        const std::string indent(std::size_t(Depth(lines[i]) + 1) * 2, ' ');
        // The loop has no end condition of its own. It ends at the line with the closing brace, or
        // at the assertion if the text runs out first.
        for (std::size_t j = i + 1;; ++j) {
            ASSERT_LT(j, lines.size()) << "unterminated block";
            const std::string& l = lines[j];
            // Only the start of the line is compared. Any further space would be left in hex and
            // fail the digit check.
            ASSERT_EQ(l.compare(0, indent.size(), indent), 0) << "line " << j + 1;
            std::string hex = l.substr(indent.size());
            const bool last = !hex.empty() && hex.back() == '}';
            if (last) hex.pop_back();
            EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos)
                << "line " << j + 1;
            if (last) {
                // The last line may be shorter but must hold at least one whole byte. A tile's
                // block has 4 + 1006 = 1010 bytes, so 31 full lines of 32 bytes are followed by
                // one with 18 bytes, or 36 digits.
                EXPECT_TRUE(!hex.empty() && hex.size() <= 64 && hex.size() % 2 == 0)
                    << "line " << j + 1;
                break;
            }
            EXPECT_EQ(hex.size(), 64u) << "line " << j + 1;
        }
    }
    // One block for each picture. Without this count, text with no blocks at all would pass.
    EXPECT_EQ(blocks, 5);
}

} // namespace
