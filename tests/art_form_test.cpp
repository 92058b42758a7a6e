// The generated form file: it is the one committed, its objects and stored
// properties are the demo's, in an order that loads without running a
// handler, and its binary blocks have the framework's layout.
#include "tools/artgen/Artwork.h"
#include "tools/artgen/FormStream.h"
#include "tools/artgen/Icon.h"

#include "platform/vcl/FormText.h"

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
    const char* root = std::getenv("PD_SOURCE");
    return root ? root : PD_ART_SOURCE_DIR;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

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

int Depth(const std::string& line) {
    const std::size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? 0 : int(n) / 2;
}

struct ObjectText {
    std::string name, className, parent;
    int depth = 0;
    // "Name = value" of each stored property, in order; a binary block reads
    // "Name = {...}", a string list "Name = (...)".
    std::vector<std::string> props;
};

// A small reader of exactly the shapes the generator writes; it is not the
// framework's reader, only a way to look at the generated text.
std::vector<ObjectText> Objects(const std::string& text) {
    std::vector<ObjectText> objects;
    std::vector<std::size_t> open;
    const std::vector<std::string> lines = SplitCrlf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string body = line.substr(std::size_t(Depth(line)) * 2);
        if (body.rfind("object ", 0) == 0) {
            ObjectText o;
            const std::size_t colon = body.find(": ");
            o.name = body.substr(7, colon - 7);
            o.className = body.substr(colon + 2);
            o.depth = Depth(line);
            o.parent = open.empty() ? "" : objects[open.back()].name;
            objects.push_back(o);
            open.push_back(objects.size() - 1);
        } else if (body == "end") {
            open.pop_back();
        } else {
            std::string prop = body;
            if (prop.back() == '{') {
                while (i + 1 < lines.size() && lines[i].back() != '}')
                    ++i;
                prop += "...}";
            } else if (prop.back() == '(') {
                while (i + 1 < lines.size() && lines[i].back() != ')')
                    ++i;
                prop += "...)";
            }
            objects[open.back()].props.push_back(prop);
        }
    }
    return objects;
}

TEST(Unit1Form, CommittedFileIsWhatTheGeneratorWrites) {
    const std::string committed = ReadFile(SourceRoot() + "/app/Unit1.dfm");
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
    EXPECT_TRUE(committed == std::string(icon.begin(), icon.end()))
        << "app/MainIcon.ico differs from the generator's output; run artgen --write "
        << SourceRoot();
}

TEST(Unit1Form, EveryLineEndsWithCrlf) {
    const std::string text = artgen::Unit1Form();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
        ASSERT_NE(text[i], '\t') << "tab at byte " << i;
    }
}

TEST(Unit1Form, ObjectTreeParentsAndClasses) {
    struct Expected {
        const char* name;
        const char* className;
        const char* parent;
    };
    const Expected expected[] = {
        {"Form1", "TForm1", ""},
        {"Label1", "TLabel", "Form1"},
        {"TrackBar1", "TTrackBar", "Form1"},
        {"CheckBox2", "TCheckBox", "Form1"},
        {"GroupBox1", "TGroupBox", "Form1"},
        {"KestroProgress2", "TKestroProgress", "GroupBox1"},
        {"KestroProgress1", "TKestroProgress", "GroupBox1"},
        {"ComboBox1", "TComboBox", "Form1"},
        {"GroupBox2", "TGroupBox", "Form1"},
        {"KestroAniProgress1", "TKestroAniProgress", "GroupBox2"},
        {"CheckBox1", "TCheckBox", "Form1"},
        {"CheckBox3", "TCheckBox", "Form1"},
    };
    const std::vector<ObjectText> objects = Objects(artgen::Unit1Form());
    ASSERT_EQ(objects.size(), std::size(expected));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(objects[i].name, expected[i].name);
        EXPECT_EQ(objects[i].className, expected[i].className);
        EXPECT_EQ(objects[i].parent, expected[i].parent);
    }
}

// The stored properties of every object, in stream order.
TEST(Unit1Form, StoredPropertiesInStreamOrder) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Form1",
         {"Left = 219", "Top = 108", "BorderIcons = [biSystemMenu, biMinimize]",
          "BorderStyle = bsSingle", "Caption = 'TKestroProgress Example'", "ClientHeight = 217",
          "ClientWidth = 394", "Color = clBtnFace", "Font.Charset = DEFAULT_CHARSET",
          "Font.Color = clWindowText", "Font.Height = -11", "Font.Name = 'MS Sans Serif'",
          "Font.Style = []", "OldCreateOrder = False", "Position = poScreenCenter",
          "PixelsPerInch = 96", "TextHeight = 13"}},
        {"Label1",
         {"Left = 112", "Top = 190", "Width = 72", "Height = 13", "Caption = 'Text alignment:'"}},
        {"TrackBar1",
         {"Left = 120", "Top = 160", "Width = 261", "Height = 22", "Max = 350",
          "Orientation = trHorizontal", "Frequency = 1", "Position = 118", "SelEnd = 0",
          "SelStart = 0", "TabOrder = 0", "TickMarks = tmBottomRight", "TickStyle = tsNone",
          "OnChange = TrackBar1Change"}},
        {"CheckBox2",
         {"Left = 16", "Top = 178", "Width = 73", "Height = 17", "Caption = 'ShowText'",
          "Checked = True", "State = cbChecked", "TabOrder = 1", "OnClick = CheckBox2Click"}},
        {"GroupBox1",
         {"Left = 8", "Top = 8", "Width = 377", "Height = 83", "Caption = 'TKestroProgress'",
          "TabOrder = 2"}},
        {"KestroProgress2",
         {"Left = 13", "Top = 48", "Width = 350", "Height = 20", "Images.Data = {...}",
          "Position = 118", "Margin = 4", "TextXOffset = 4", "AnimInterval = 40",
          "Style = psStretch", "TextAlignment = ptaPosition", "TextShadowColor = 15788509",
          "Font.Charset = RUSSIAN_CHARSET", "Font.Color = 6244142", "Font.Height = -11",
          "Font.Name = 'Segoe UI'", "Font.Style = []"}},
        {"KestroProgress1",
         {"Left = 13", "Top = 20", "Width = 350", "Height = 20", "Images.Data = {...}",
          "Position = 118", "Margin = 12", "TextXOffset = 5", "AnimInterval = 80",
          "TextAlignment = ptaPosition", "TextShadowColor = 16118249",
          "Font.Charset = RUSSIAN_CHARSET", "Font.Color = 5322270", "Font.Height = -12",
          "Font.Name = 'Segoe UI'", "Font.Style = []"}},
        {"ComboBox1",
         {"Left = 191", "Top = 187", "Width = 97", "Height = 21", "Style = csDropDownList",
          "ItemHeight = 13", "Items.Strings = (...)", "ItemIndex = 3", "TabOrder = 3",
          "Text = 'Position'", "OnClick = ComboBox1Click"}},
        {"GroupBox2",
         {"Left = 8", "Top = 104", "Width = 377", "Height = 50", "Caption = 'TKestroAniProgress'",
          "TabOrder = 4"}},
        {"KestroAniProgress1",
         {"Left = 12", "Top = 19", "Width = 350", "Height = 17", "MainBitmap.Data = {...}",
          "BackBitmap.Data = {...}", "ForeBitmap.Data = {...}", "Position = 118",
          "AnimInterval = 20", "Margin = 5", "TextXOffset = 3", "TextAlignment = ptaPosition",
          "TextShadowColor = 8677184", "Font.Charset = RUSSIAN_CHARSET", "Font.Color = clWhite",
          "Font.Height = -11", "Font.Name = 'Segoe UI'", "Font.Style = [fsItalic]"}},
        {"CheckBox1",
         {"Left = 16", "Top = 162", "Width = 81", "Height = 17", "Caption = 'Animated'",
          "TabOrder = 5", "OnClick = CheckBox1Click"}},
        {"CheckBox3",
         {"Left = 16", "Top = 194", "Width = 89", "Height = 17", "Caption = 'TextShadow'",
          "TabOrder = 6", "OnClick = CheckBox3Click"}},
    };
    const std::vector<ObjectText> objects = Objects(artgen::Unit1Form());
    ASSERT_EQ(objects.size(), expected.size());
    for (const ObjectText& o : objects) {
        SCOPED_TRACE(o.name);
        ASSERT_TRUE(expected.count(o.name));
        EXPECT_EQ(o.props, expected.at(o.name));
    }
}

// The framework's own reader takes the text, and its writer spells the tree
// back byte for byte: the generator writes exactly the framework's layout.
TEST(Unit1Form, FormReaderReadsItAndWriterSpellsItTheSame) {
    const std::string text = artgen::Unit1Form();
    const vcl::dfm::Object root = vcl::dfm::ReadText(text);
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    EXPECT_TRUE(vcl::dfm::WriteText(root, vcl::dfm::LineBreak::CRLF) == text);

    const vcl::dfm::Object* combo = root.FindChild("ComboBox1");
    ASSERT_NE(combo, nullptr);
    const vcl::dfm::Property* items = combo->FindProperty("Items.Strings");
    ASSERT_NE(items, nullptr);
    const vcl::dfm::List* list = items->value.As<vcl::dfm::List>();
    ASSERT_NE(list, nullptr);
    std::vector<std::u16string> names;
    for (const vcl::dfm::Value& v : list->items)
        names.push_back(v.As<std::u16string>() ? *v.As<std::u16string>() : u"?");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Left", u"Right", u"Center", u"Position"}));
}

// Each Data block holds exactly the generator's picture.
TEST(Unit1Form, DataBlocksHoldTheArtwork) {
    const vcl::dfm::Object root = vcl::dfm::ReadText(artgen::Unit1Form());
    for (const artgen::NamedImage& n : artgen::AllImages()) {
        SCOPED_TRACE(n.name);
        const std::size_t dot = n.name.find('.');
        const std::string object = n.name.substr(0, dot), prop = n.name.substr(dot + 1) + ".Data";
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
        const std::string indent(std::size_t(Depth(lines[i]) + 1) * 2, ' ');
        for (std::size_t j = i + 1;; ++j) {
            ASSERT_LT(j, lines.size()) << "unterminated block";
            const std::string& l = lines[j];
            ASSERT_EQ(l.compare(0, indent.size(), indent), 0) << "line " << j + 1;
            std::string hex = l.substr(indent.size());
            const bool last = !hex.empty() && hex.back() == '}';
            if (last) hex.pop_back();
            EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos)
                << "line " << j + 1;
            if (last) {
                EXPECT_TRUE(!hex.empty() && hex.size() <= 64 && hex.size() % 2 == 0)
                    << "line " << j + 1;
                break;
            }
            EXPECT_EQ(hex.size(), 64u) << "line " << j + 1;
        }
    }
    EXPECT_EQ(blocks, 5);
}

TEST(HexProperty, LineBreaksAndClosingBrace) {
    struct Case {
        std::size_t bytes;
        int indent;
        const char* expected; // with '|' for "\r\n" and '#' for the 64 digits of a full line
    };
    const Case cases[] = {
        {0, 1, "  P.Data = {}|"},
        {1, 1, "  P.Data = {|    00}|"},
        {31, 0, "P.Data = {|  000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E}|"},
        {32, 2, "    P.Data = {|      #}|"},
        {33, 2, "    P.Data = {|      #|      20}|"},
        {65, 0, "P.Data = {|  #|  #|  40}|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<std::uint8_t> bytes(c.bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t(i);
        std::string expected;
        std::size_t line = 0;
        for (const char* p = c.expected; *p; ++p) {
            if (*p == '|') {
                expected += "\r\n";
            } else if (*p == '#') {
                static constexpr char kDigits[] = "0123456789ABCDEF";
                for (std::size_t k = 0; k < 32; ++k) {
                    const auto v = std::uint8_t(line * 32 + k);
                    expected += kDigits[v >> 4];
                    expected += kDigits[v & 0xF];
                }
                ++line;
            } else {
                expected += *p;
            }
        }
        EXPECT_EQ(artgen::HexProperty("P.Data", bytes, c.indent), expected);
    }
}

TEST(BitmapData, LengthPrefixCountsTheWholeFile) {
    vcl::bmp::Image img;
    img.width = 3;
    img.height = 2;
    img.bitsPerPixel = 24;
    img.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<std::uint8_t> data = artgen::BitmapData(img);
    const std::vector<std::uint8_t> file = vcl::bmp::Encode(img);
    ASSERT_EQ(data.size(), file.size() + 4);
    const std::uint32_t n = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24;
    EXPECT_EQ(n, file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), data.begin() + 4));
}

} // namespace
