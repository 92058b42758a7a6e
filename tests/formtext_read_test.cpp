// Reading text form files: values, object structure, line numbers, errors and
// limits.
#include "platform/vcl/FormText.h"
#include "platform/vcl/SysUtils.h"
#include "tests/support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <malloc.h>
#include <ostream>
#include <string>
#include <string_view>

namespace vcl::dfm {

// Shown by GoogleTest when a comparison fails; written as form text where the
// writer can spell the value.
void PrintTo(const Value& value, std::ostream* os) {
    // WriteText takes an object, so the value is wrapped as the one property of a throwaway
    // object. The printed text therefore shows that wrapper's header and 'end' around the value.
    Object holder;
    holder.className = "T";
    holder.properties.push_back({"Value", value, 0});
    // WriteText raises Exception for a value it can't spell. Catching it here keeps the failure
    // report going: the kind and the writer's message are printed instead of the text.
    try {
        *os << KindName(value.Kind()) << ": " << WriteText(holder, LineBreak::LF);
    } catch (const Exception& e) {
        *os << KindName(value.Kind()) << " (" << e.Message() << ")";
    }
}

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to stand in the
// namespace of Object and not in the unnamed one below. Where the writer raises, the object's name
// and the message stand in for the form text.
void PrintTo(const Object& object, std::ostream* os) {
    try {
        *os << WriteText(object, LineBreak::LF);
    } catch (const Exception& e) {
        *os << "object '" << object.name << "' (" << e.Message() << ")";
    }
}

namespace {

// The value of the single property of a one-object form.
Value ReadValue(const std::string& valueText) {
    const Object root = ReadText("object A: TA\n  P = " + valueText + "\nend\n");
    // This is an EXPECT because GoogleTest's ASSERT macros return without a value and so don't
    // compile in a function that returns one. The test goes on after a failure here, which is why
    // the next line checks for an empty vector before indexing it.
    EXPECT_EQ(root.properties.size(), 1u);
    return root.properties.empty() ? Value() : root.properties[0].value;
}

// Builds an expected float with an empty spelling, which is enough because comparison ignores the
// spelling. The type is the suffix letter in lower case, or 0 for a number without one: the text
// 12C is expected as F(12.0L, 'c').
Float F(long double v, char type = 0) {
    return Float{v, {}, type};
}
// The line is set to 0 because comparison ignores line numbers. An index left out stays an empty
// optional, which is what an item without a number in brackets reads as.
CollectionItem Item(std::vector<Property> props, std::optional<int> index = {}) {
    return CollectionItem{index, std::move(props), 0};
}

// One value as it is written in a form and the value the reader must give for it. The text goes
// through ReadValue, so it holds just what stands to the right of the equals sign.
struct ValueCase {
    const char* text;
    Value expected;
};

class ReadValues : public ::testing::TestWithParam<ValueCase> {};

// Runs once for each ValueCase. Comparing whole Values checks the kind as well as the content, so
// an integer where a float is expected fails even if the numbers are equal.
TEST_P(ReadValues, GivesExpectedValue) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ReadValue(c.text), c.expected) << "text: " << c.text;
}

// INT64_MIN shows that sign and digits must be converted together, since its digits alone are one
// above INT64_MAX. Two character codes can form one character: #55357#56832 is the pair D83D DE00,
// which is U+1F600. In binary blocks the digits are paired across blanks and line breaks, so 0 A,
// F F1, 0 gives the bytes 0A FF 10. A dotted identifier stays one Ident, and strings joined by +
// or by adjacent character codes become one string.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadValues,
    ::testing::Values(
        ValueCase{"12", std::int64_t{12}}, ValueCase{"-11", std::int64_t{-11}},
        ValueCase{"0", std::int64_t{0}}, ValueCase{"$FF", std::int64_t{255}},
        ValueCase{"$00ff00", std::int64_t{0xFF00}},
        ValueCase{"$7FFFFFFFFFFFFFFF", std::int64_t{INT64_MAX}},
        ValueCase{"9223372036854775807", std::int64_t{INT64_MAX}},
        ValueCase{"-9223372036854775808", std::int64_t{INT64_MIN}}, ValueCase{"4.5", F(4.5L)},
        ValueCase{"1.5E-3", F(1.5E-3L)}, ValueCase{"-2.5e+2", F(-250.0L)},
        ValueCase{"3e2", F(300.0L)}, ValueCase{"40273.000000000000000000", F(40273.0L)},
        ValueCase{"0.547337048607005300", F(0.5473370486070053L)},
        // A type letter makes a float of any number.
        ValueCase{"0.5s", F(0.5L, 's')}, ValueCase{"12C", F(12.0L, 'c')},
        ValueCase{"40273d", F(40273.0L, 'd')}, ValueCase{"-1.5E-3S", F(-1.5E-3L, 's')},
        ValueCase{"'abc'", std::u16string(u"abc")}, ValueCase{"''", std::u16string()},
        ValueCase{"'it''s'", std::u16string(u"it's")}, ValueCase{"''''", std::u16string(u"'")},
        ValueCase{"'a'#13#10'b'", std::u16string(u"a\r\nb")},
        ValueCase{"'can'#39't'", std::u16string(u"can't")},
        ValueCase{"#1234", std::u16string(u"\u04D2")},
        ValueCase{"#9207", std::u16string(u"\u23F7")}, ValueCase{"#$41'b'", std::u16string(u"Ab")},
        ValueCase{"#0", std::u16string(1, u'\0')},
        ValueCase{"#65535", std::u16string(1, u'\xFFFF')},
        ValueCase{"#55357#56832", std::u16string(u"\U0001F600")},
        ValueCase{"'ab' +\n    'cd'", std::u16string(u"abcd")},
        ValueCase{"'a' +\r\n  #9 +\n\n 'b'", std::u16string(u"a\tb")},
        ValueCase{"\n    'long' +\n    ' line'", std::u16string(u"long line")},
        // Bytes above 0x7F between quotes are windows-1252.
        ValueCase{"'caf\xE9'", std::u16string(u"caf\u00E9")},
        ValueCase{"'\x80\x9F'", std::u16string(u"\u20AC\u0178")},
        ValueCase{"'\x81'", std::u16string(u"\u0081")},
        ValueCase{"'a\tb'", std::u16string(u"a\tb")}, ValueCase{"True", Ident{"True"}},
        ValueCase{"clBtnFace", Ident{"clBtnFace"}}, ValueCase{"Form1.Thing", Ident{"Form1.Thing"}},
        ValueCase{"MainForm.SynSQLSynUsed", Ident{"MainForm.SynSQLSynUsed"}},
        ValueCase{"[]", Set{}}, ValueCase{"[ ]", Set{}}, ValueCase{"[fsItalic]", Set{{"fsItalic"}}},
        ValueCase{"[biSystemMenu, biMinimize]", Set{{"biSystemMenu", "biMinimize"}}},
        ValueCase{"[ a ,b\n ]", Set{{"a", "b"}}}, ValueCase{"()", List{}},
        ValueCase{"(\n  'Left'\n  'Right'\n  'Center'\n  'Position')",
                  List{{std::u16string(u"Left"), std::u16string(u"Right"),
                        std::u16string(u"Center"), std::u16string(u"Position")}}},
        ValueCase{"(\n  605\n  444)", List{{std::int64_t{605}, std::int64_t{444}}}},
        ValueCase{"(1 'a' + 'b' [x] (2.5) $10)",
                  List{{std::int64_t{1}, std::u16string(u"ab"), Set{{"x"}}, List{{F(2.5L)}},
                        std::int64_t{16}}}},
        ValueCase{"{}", Binary{}}, ValueCase{"{ }", Binary{}},
        ValueCase{"{0A ff\n    10}", Binary{{0x0A, 0xFF, 0x10}}},
        // A byte's two digits may stand apart, and an odd run goes on on the next line.
        ValueCase{"{0 A\n F\tF1\n 0}", Binary{{0x0A, 0xFF, 0x10}}},
        ValueCase{"{\r\n  07544269\r\n  746D6170}",
                  Binary{{0x07, 'T', 'B', 'i', 't', 'm', 'a', 'p'}}},
        ValueCase{"<>", Collection{}}, ValueCase{"<item end>", Collection{{Item({})}}},
        ValueCase{"<\n    item\n      Width = 260\n    end\n    item [3]\n      Caption = 'x'\n"
                  "      Font.Style = [fsBold]\n    end>",
                  Collection{{Item({{"Width", std::int64_t{260}, 0}}),
                              Item({{"Caption", std::u16string(u"x"), 0},
                                    {"Font.Style", Set{{"fsBold"}}, 0}},
                                   3)}}},
        ValueCase{
            "<ITEM Sub = <item X = 1 end> END>",
            Collection{{Item({{"Sub", Collection{{Item({{"X", std::int64_t{1}, 0}})}}, 0}})}}}),
    [](const auto& i) { return testsupport::ParamName(i.param.text); });

// Which object is which, as the header says.
struct HeaderCase {
    // The header line alone; the test adds the line break and the 'end'.
    const char* header;
    ObjectKind kind;
    // Empty when the header has a single word, because that word is then taken as the class.
    const char* name;
    const char* className;
    // An empty optional means the header has no brackets, which is different from an index of 0:
    // the Frame1 case expects 0 and the Form1 case expects none.
    std::optional<int> index;
};

class ReadHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReadHeaders, SplitsKindNameClassAndIndex) {
    const HeaderCase& c = GetParam();
    // The text stops right after 'end' with no line break, so these cases also show that the last
    // line need not be terminated.
    const Object root = ReadText(std::string(c.header) + "\nend");
    EXPECT_EQ(root.kind, c.kind);
    EXPECT_EQ(root.name, c.name);
    EXPECT_EQ(root.className, c.className);
    EXPECT_EQ(root.index, c.index);
}

// Keywords match in either case, and blanks around the colon and inside the brackets don't matter,
// but names keep the case they are written in: 'OBJECT x : Ty[ 12 ]' gives the name x, the class
// Ty and the index 12. The last case begins with blank space and a line break, which are skipped
// before the keyword.
INSTANTIATE_TEST_SUITE_P(
    Headers, ReadHeaders,
    ::testing::Values(HeaderCase{"object Form1: TForm1", ObjectKind::Object, "Form1", "TForm1", {}},
                      HeaderCase{"inherited Frame1: TFrame1 [0]", ObjectKind::Inherited, "Frame1",
                                 "TFrame1", 0},
                      HeaderCase{"inline frmTitle: THTMLTpltDlgFrame",
                                 ObjectKind::Inline,
                                 "frmTitle",
                                 "THTMLTpltDlgFrame",
                                 {}},
                      HeaderCase{"object TPanel", ObjectKind::Object, "", "TPanel", {}},
                      HeaderCase{"object TPanel [2]", ObjectKind::Object, "", "TPanel", 2},
                      HeaderCase{"OBJECT x : Ty[ 12 ]", ObjectKind::Object, "x", "Ty", 12},
                      HeaderCase{"  \r\n\tInherited A:TB", ObjectKind::Inherited, "A", "TB", {}}),
    [](const auto& i) { return testsupport::ParamName(i.param.header); });

// A form shaped like the demo's: nesting, stream order, lines.
const char* const kForm = "object Form1: TForm1\n"          // 1
                          "  Left = 219\n"                  // 2
                          "  Font.Height = -11\n"           // 3
                          "  object GroupBox1: TGroupBox\n" // 4
                          "    Caption = 'TKestroProgress'\n"
                          "    object KestroProgress2: TKestroProgress\n" // 6
                          "      Images.Data = {\n"                       // 7
                          "        0102}\n"
                          "      Position = 118\n" // 9
                          "    end\n"
                          "    object KestroProgress1: TKestroProgress\n" // 11
                          "      Prototype = KestroProgress2\n"
                          "    end\n"
                          "  end\n"
                          "  object ComboBox1: TComboBox\n" // 15
                          "    Items.Strings = (\n"         // 16
                          "      'Left'\n"
                          "      'Right')\n"
                          "    Columns = <\n" // 19
                          "      item\n"      // 20
                          "        Width = 3\n"
                          "      end>\n"
                          "    OnClick = ComboBox1Click\n" // 23
                          "  end\n"
                          "end\n";

// Checks the tree against the line numbers noted beside kForm, so adding or removing a line in
// that text means changing the numbers here. The ASSERT on each size stops the test before a later
// line indexes a vector that is too short.
TEST(ReadStructure, KeepsNestingOrderAndLines) {
    const Object root = ReadText(kForm);
    EXPECT_EQ(root.line, 1);
    ASSERT_EQ(root.properties.size(), 2u);
    EXPECT_EQ(root.properties[1].name, "Font.Height");
    EXPECT_EQ(root.properties[1].line, 3);
    ASSERT_EQ(root.children.size(), 2u);

    const Object& box = root.children[0];
    EXPECT_EQ(box.name, "GroupBox1");
    EXPECT_EQ(box.line, 4);
    ASSERT_EQ(box.children.size(), 2u);
    // KestroProgress2 stands before KestroProgress1 in the text and must stay first in the tree:
    // children keep their order in the stream and aren't sorted by name.
    EXPECT_EQ(box.children[0].name, "KestroProgress2");
    EXPECT_EQ(box.children[0].line, 6);
    ASSERT_EQ(box.children[0].properties.size(), 2u);
    EXPECT_EQ(box.children[0].properties[0].name, "Images.Data");
    EXPECT_EQ(box.children[0].properties[0].line, 7);
    EXPECT_EQ(box.children[0].properties[1].line, 9);
    EXPECT_EQ(box.children[1].line, 11);
    // A reference to another object is read as a plain identifier. The reader doesn't link it to
    // the sibling of that name.
    EXPECT_EQ(box.children[1].properties[0].value, Value(Ident{"KestroProgress2"}));

    const Object& combo = root.children[1];
    EXPECT_EQ(combo.line, 15);
    ASSERT_EQ(combo.properties.size(), 3u);
    EXPECT_EQ(combo.properties[0].line, 16);
    EXPECT_EQ(combo.properties[1].line, 19);
    // As gives a pointer that is null when the value is of another kind, so it has to be checked
    // before it is used.
    const Collection* columns = combo.properties[1].value.As<Collection>();
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->items.size(), 1u);
    EXPECT_EQ(columns->items[0].line, 20);
    // Properties inside a collection item carry lines of the whole text, not lines counted from
    // the item.
    EXPECT_EQ(columns->items[0].properties[0].line, 21);
    EXPECT_EQ(combo.properties[2].line, 23);
}

TEST(ReadStructure, LeadingByteOrderMarkIsSkipped) {
    // The mark's last escape ends before the 'o' because 'o' is no hex digit. A letter from a to f
    // in that place would be taken into the escape and change the byte.
    const Object o = ReadText("\xEF\xBB\xBFobject A: TA\r\n  X = 1\r\nend\r\n");
    EXPECT_EQ(o.name, "A");
    ASSERT_EQ(o.properties.size(), 1u);
    EXPECT_EQ(o.properties[0].line, 2);
}

// Rewrites kForm with the two other kinds of line break and reads each. The trees must equal the
// LF one, and the line numbers must not move.
TEST(ReadStructure, CrlfAndLoneCrCountLinesLikeLf) {
    std::string crlf, cr;
    for (const char* c = kForm; *c; ++c) {
        // The second operand is made a std::string so that both branches have a common type; the
        // pair of characters for CR LF can't be given as one char.
        crlf += *c == '\n' ? "\r\n" : std::string(1, *c);
        cr += *c == '\n' ? '\r' : *c;
    }
    const Object lf = ReadText(kForm);
    for (const std::string& text : {crlf, cr}) {
        const Object other = ReadText(text);
        EXPECT_EQ(other, lf);
        ASSERT_EQ(other.children.size(), 2u);
        EXPECT_EQ(other.children[1].line, 15);
        EXPECT_EQ(other.children[1].properties[2].line, 23);
    }
}

TEST(ReadStructure, FindsPropertiesAndChildrenIgnoringCase) {
    const Object root = ReadText(kForm);
    const Property* height = root.FindProperty("font.height");
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->value, Value(std::int64_t{-11}));
    // A dotted name is looked up as a whole, so the part before the dot finds nothing and the
    // result is null.
    EXPECT_EQ(root.FindProperty("Font"), nullptr);
    const Object* box = root.FindChild("GROUPBOX1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->className, "TGroupBox");
    EXPECT_EQ(root.FindChild("KestroProgress1"), nullptr); // a grandchild, not a child
}

TEST(ReadStructure, EqualityIgnoresLinesButNotContent) {
    const Object a = ReadText("object A: TA\n  X = 1\nend");
    // The same content on other lines and with other spacing compares equal. The comparisons after
    // it change one thing at a time (value, property name, kind, index), so a failure points to
    // the member that equality left out.
    EXPECT_EQ(a, ReadText("\n\nobject A: TA X = 1 end\n"));
    EXPECT_NE(a, ReadText("object A: TA\n  X = 2\nend"));
    EXPECT_NE(a, ReadText("object A: TA\n  Y = 1\nend"));
    EXPECT_NE(a, ReadText("inherited A: TA\n  X = 1\nend"));
    EXPECT_NE(a, ReadText("object A: TA [0]\n  X = 1\nend"));
    // Kind takes part in equality: the integer 1 and the float 1.0 differ, as do floats with and
    // without a type letter. A tree can't lose that difference without a test noticing.
    EXPECT_NE(Value(std::int64_t{1}), Value(F(1.0L)));
    EXPECT_NE(Value(F(1.0L)), Value(F(1.0L, 's')));
    EXPECT_EQ(Value(Float{1.0L, "1.0", 0}),
              Value(Float{1.0L, "1.00", 0})); // spelling is not content
    EXPECT_NE(Value(Ident{"a"}), Value(Set{{"a"}}));
}

// Malformed streams: the message names the line and, where there is one, the
// property and the object.
struct ErrorCase {
    // Names the case in failure messages and is passed to ParamName for the test's name.
    const char* what;
    // A std::string and not a C string, because the NUL byte case has a zero inside its text. That
    // case gives its length, 25, explicitly: 13 and 8 characters for the two lines, then the zero
    // and 'end'.
    std::string text;
    // A part of the expected message, so a case may leave out the property or object where another
    // case already checks them.
    std::string fragment;
};

class ReadErrors : public ::testing::TestWithParam<ErrorCase> {};

// A case passes when reading raises Exception with the fragment in its message. The tree is thrown
// away, and reaching the line after ReadText is itself the failure.
TEST_P(ReadErrors, RaisesWithLineAndPlace) {
    const ErrorCase& c = GetParam();
    try {
        ReadText(c.text);
        ADD_FAILURE() << c.what << ": no exception";
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.fragment)) << c.what;
        // Checked apart from the fragment because some fragments, such as the one for an unnamed
        // object, don't include the start of the message.
        EXPECT_THAT(e.Message(), ::testing::StartsWith("Line ")) << c.what;
    }
}

// Builds a chain of objects, each the only child of the one before, with one header per line.
// Object number i, from 0, is therefore on line i + 1, which lets a depth error be tied to a line.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object O" + std::to_string(i) + ": T\n";
    // As many 'end' lines as headers, so the text is well formed and depth is the one thing that
    // can make it fail.
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadErrors,
    ::testing::Values(
        ErrorCase{"unterminated string", "object Label1: TLabel\n  Caption = 'abc\nend\n",
                  "Line 2: unterminated string in property 'Caption' of object 'Label1'"},
        ErrorCase{"string cut by the end", "object A: TA\n  X = 'ab",
                  "Line 2: unterminated string in property 'X'"},
        ErrorCase{"unterminated continued string", "object A: TA\n  X = 'ab' +\n  'cd\nend",
                  "Line 3: unterminated string in property 'X' of object 'A'"},
        ErrorCase{"nothing after +", "object A: TA\n  X = 'ab' +\nend",
                  "Line 3: unexpected 'e', expected a string"},
        ErrorCase{"bad hex", "object A: TA\n  Data = {\n    0A0G}\nend",
                  "Line 3: bad hex: 'G' in a binary block in property 'Data' of object 'A'"},
        ErrorCase{"odd hex digits", "object A: TA\n  Data = {ABC}\nend",
                  "Line 2: bad hex: odd number of digits"},
        ErrorCase{"bad hex after whole bytes", "object A: TA\n  Data = {\n    0A1BZ0}\nend",
                  "Line 3: bad hex: 'Z' in a binary block"},
        ErrorCase{"bad hex as a byte's second digit", "object A: TA\n  Data = {\n 0A\n 1\n x}\nend",
                  "Line 5: bad hex: 'x' in a binary block"},
        ErrorCase{"hex cut by the end", "object A: TA\n  Data = {0A1",
                  "Line 2: unterminated binary block"},
        ErrorCase{"unterminated binary", "object A: TA\n  Data = {\n  00\n",
                  "Line 2: unterminated binary block"},
        ErrorCase{"missing end", "object A: TA\n  X = 1\n",
                  "Line 3: missing 'end' of the object begun on line 1 in object 'A'"},
        ErrorCase{"missing inner end", "object A: TA\n  object B: TB\n  X = 1\nend\n",
                  "Line 5: missing 'end' of the object begun on line 1 in object 'A'"},
        ErrorCase{"unknown token", "object A: TA\n  X = ?\nend",
                  "Line 2: unexpected '?', expected a value in property 'X'"},
        ErrorCase{"missing equals", "object A: TA\n  X 1\nend",
                  "Line 2: unexpected '1', expected '=' in property 'X'"},
        ErrorCase{"value missing at end",
                  "object A: TA\n  X =", "Line 2: unexpected end of input, expected a value"},
        ErrorCase{"stray character in body", "object A: TA\n  ; X = 1\nend",
                  "Line 2: unexpected ';', expected a property"},
        ErrorCase{"NUL byte", std::string("object A: TA\n  X = 1\n\0end", 25),
                  "Line 3: unexpected character #0"},
        ErrorCase{"empty input", "", "Line 1: expected 'object', 'inherited' or 'inline'"},
        ErrorCase{"no object keyword", "\n\nform A: TA\nend", "Line 3: expected 'object'"},
        ErrorCase{"no class", "object A:\n  'x'\nend",
                  "Line 2: unexpected ''', expected a class name"},
        ErrorCase{"header cut short",
                  "object A:", "Line 1: unexpected end of input, expected a class name"},
        ErrorCase{"bad index", "object A: TA [x]\nend", "Line 1: bad index"},
        ErrorCase{"index out of range", "object A: TA [99999999999]\nend", "Line 1: bad index"},
        ErrorCase{"unclosed index", "object A: TA [1\nend", "Line 2: unexpected 'e', expected ']'"},
        ErrorCase{"trailing text", "object A: TA\nend\n\nobject B: TB\nend\n",
                  "Line 4: unexpected text after the end of the root object"},
        ErrorCase{"integer overflow", "object A: TA\n  X = 9223372036854775808\nend",
                  "Line 2: integer out of range in property 'X'"},
        ErrorCase{"negative overflow", "object A: TA\n  X = -9223372036854775809\nend",
                  "Line 2: integer out of range"},
        ErrorCase{"hex overflow", "object A: TA\n  X = $8000000000000000\nend",
                  "Line 2: integer out of range"},
        ErrorCase{"float overflow", "object A: TA\n  X = 1E99999\nend",
                  "Line 2: number out of range"},
        ErrorCase{"number running into a word", "object A: TA\n  X = 12px\nend",
                  "Line 2: bad number"},
        ErrorCase{"type letter running into a word", "object A: TA\n  X = 1.5st\nend",
                  "Line 2: bad number"},
        ErrorCase{"exponent without digits", "object A: TA\n  X = 1e\nend", "Line 2: bad number"},
        ErrorCase{"lone minus", "object A: TA\n  X = -\nend", "Line 2: bad number"},
        ErrorCase{"lone dollar", "object A: TA\n  X = $\nend", "Line 2: bad number"},
        ErrorCase{"character code too big", "object A: TA\n  X = 'a'#65536\nend",
                  "Line 2: character code out of range"},
        ErrorCase{"hash without digits", "object A: TA\n  X = #\nend",
                  "Line 2: bad character code"},
        ErrorCase{"set not closed", "object A: TA\n  S = [a b]\nend",
                  "Line 2: unexpected 'b', expected ',' or ']' in property 'S'"},
        ErrorCase{"set member not a word", "object A: TA\n  S = [1]\nend",
                  "Line 2: unexpected '1', expected a set member"},
        ErrorCase{"list not closed", "object A: TA\n  L = (\n    1\n",
                  "Line 4: missing ')' of the list begun on line 2"},
        ErrorCase{"collection without item", "object A: TA\n  C = <\n    thing\n    end>\nend",
                  "Line 3: expected 'item' or '>' in property 'C'"},
        ErrorCase{"collection item error names the item",
                  "object A: TA\n  C = <\n    item\n    end\n    item\n      W = ?\n    end>\nend",
                  "Line 6: unexpected '?', expected a value in property 'C[1].W' of object 'A'"},
        ErrorCase{"reserved word as an item's property",
                  "object A: TA\n  C = <\n    item\n      Inherited = 1\n    end>\nend",
                  "Line 4: bad property name 'Inherited'"},
        ErrorCase{"byte-order mark only once", "\xEF\xBB\xBF\xEF\xBB\xBFobject A: TA\nend",
                  "Line 1: expected 'object'"},
        ErrorCase{"collection not closed", "object A: TA\n  C = <\n    item\n    end\n",
                  "Line 5: missing '>'"},
        ErrorCase{"item not ended", "object A: TA\n  C = <\n    item\n      W = 1\n",
                  "Line 5: missing 'end' of the item begun on line 3"},
        ErrorCase{"property after children", "object A: TA\n  object B: TB\n  end\n  X = 1\nend",
                  "Line 4: property 'X' after the child objects in object 'A'"},
        ErrorCase{"unnamed object is named by class", "object TPanel\n  X = ?\nend",
                  "of object ': TPanel'"},
        ErrorCase{"nesting too deep", Nested(kMaxDepth + 1), "Line 65: nesting too deep"},
        ErrorCase{"lists nested too deep",
                  "object A: TA\n  L = " + std::string(kMaxDepth, '(') + "1" +
                      std::string(kMaxDepth, ')') + "\nend",
                  "Line 2: nesting too deep"}),
    [](const auto& i) { return testsupport::ParamName(i.param.what); });

// The counterpart of the 'nesting too deep' cases: exactly kMaxDepth levels must still be read,
// whether made of objects alone or of an object and lists.
TEST(ReadLimits, DeepestAllowedNestingReads) {
    const Object root = ReadText(Nested(kMaxDepth));
    const Object* o = &root;
    // Starts at 1 because the root is a level itself. The loop follows the first child, which is
    // enough as Nested gives each object one child at most.
    int depth = 1;
    while (!o->children.empty()) {
        o = &o->children[0];
        ++depth;
    }
    EXPECT_EQ(depth, kMaxDepth);
    // An object and lists inside it share the bound.
    const std::string lists = "object A: TA\n  L = " + std::string(kMaxDepth - 1, '(') +
                              std::string(kMaxDepth - 1, ')') + "\nend";
    // The object takes one level, so kMaxDepth - 1 lists fill the rest. One more pair of
    // parentheses would make it the refused case above.
    EXPECT_NO_THROW(ReadText(lists));
}

// Inputs at and past each size limit, generated so the file stays small.
struct LimitCase {
    const char* what;
    // A pointer to the builder and not the finished text, so a large input is made while its own
    // test runs and not when the cases are registered. It must return valid form text in which
    // exactly count units are held.
    std::string (*make)(std::size_t count);
    // The largest count that must be accepted. The test calls the builder with this value and with
    // one more.
    std::size_t limit;
    const char* fragment;
};

// One literal of n characters, without joins or escapes.
std::string LongString(std::size_t n) {
    return "object A: TA\n  S = '" + std::string(n, 'x') + "'\nend";
}
// Spreads n characters over pieces of 64 and a last one with the remainder: n = 130 gives two
// pieces of 64 and one of 2. No piece is near the limit by itself, so the case passes only if the
// length of the joined string is checked.
std::string ContinuedString(std::size_t n) {
    std::string text = "object A: TA\n  S = ";
    const std::string chunk = "'" + std::string(64, 'x') + "' +\n    ";
    for (std::size_t i = 0; i < n / 64; ++i)
        text += chunk;
    // This last piece is written even when the remainder is 0, because the + before it must be
    // followed by a string. An empty one adds nothing to the count.
    return text + "'" + std::string(n % 64, 'y') + "'\nend";
}
// Each #9 is one character written with two, so the limit has to count characters produced and not
// characters of text.
std::string EscapedString(std::size_t n) {
    std::string text = "object A: TA\n  S = ";
    for (std::size_t i = 0; i < n; ++i)
        text += "#9";
    return text + "\nend";
}
// Two hex digits make a byte, so 2 * n digits give a block of n bytes.
std::string LongBinary(std::size_t n) {
    return "object A: TA\n  B = {" + std::string(2 * n, 'a') + "}\nend";
}
// Spaced so that the count, not the memory the items take, reaches its
// limit first.
std::string ManyMembers(std::size_t n) {
    std::string text = "object A: TA\n  S = [";
    for (std::size_t i = 0; i < n; ++i)
        text += i ? ", a" : "a";
    return text + "]\nend";
}
// The five spaces are needed: with six bytes of text per item and 16 bytes of tree allowed for
// each, an item may take 96 bytes, more than the 80 it needs. Packed tighter, the text would be
// refused for memory before the count reached its limit.
std::string ManyListItems(std::size_t n) {
    std::string text = "object A: TA\n  L = (";
    for (std::size_t i = 0; i < n; ++i)
        text += "     1";
    return text + ")\nend";
}
std::string ManyItems(std::size_t n) {
    std::string text = "object A: TA\n  C = <";
    for (std::size_t i = 0; i < n; ++i)
        text += "item end ";
    return text + ">\nend";
}
// The properties share the name X, so reading them up to the limit also relies on the reader
// accepting repeated names.
std::string ManyProperties(std::size_t n) {
    std::string text = "object A: TA\n";
    for (std::size_t i = 0; i < n; ++i)
        text += "X = 1     ";
    return text + "\nend";
}

class ReadLimitBounds : public ::testing::TestWithParam<LimitCase> {};

// Reads the same shape twice, at the limit and one past it. A check that is off by one in either
// direction fails one of the two.
TEST_P(ReadLimitBounds, AcceptsTheLimitAndRaisesPastIt) {
    const LimitCase& c = GetParam();
    EXPECT_NO_THROW(ReadText(c.make(c.limit))) << c.what;
    try {
        ReadText(c.make(c.limit + 1));
        ADD_FAILURE() << c.what << ": no exception past the limit";
    } catch (const Exception& e) {
        // The message must be about this limit. Without this, a text refused for another reason,
        // such as its memory, would pass as a limit that works.
        EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.fragment)) << c.what;
    }
}

// Quoted, joined and escaped strings share one limit but reach it in different ways, so each has
// its own case.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReadLimitBounds,
    ::testing::Values(
        LimitCase{"quoted string", LongString, kMaxStringLength, "Line 2: string longer than"},
        LimitCase{"continued string", ContinuedString, kMaxStringLength, "string longer than"},
        LimitCase{"escaped string", EscapedString, kMaxStringLength, "string longer than"},
        LimitCase{"binary block", LongBinary, kMaxBinarySize, "Line 2: binary block larger than"},
        LimitCase{"set", ManyMembers, kMaxItems, "too many set members"},
        LimitCase{"list", ManyListItems, kMaxItems, "too many list items"},
        LimitCase{"collection", ManyItems, kMaxItems, "too many collection items"},
        LimitCase{"properties", ManyProperties, kMaxItems, "too many properties"}),
    [](const auto& i) { return testsupport::ParamName(i.param.what); });

TEST(ReadLimits, RefusesInputOverTheSizeLimit) {
    std::string text = "object A: TA\nend";
    // The padding is blanks after the closing 'end', which the reader accepts there, so the size
    // alone decides between the two reads.
    text.resize(kMaxInputSize + 1, ' ');
    EXPECT_THROW(ReadText(text), Exception);
    // Drops a single blank, which brings the text to exactly the limit; that must still be read.
    text.resize(kMaxInputSize);
    EXPECT_NO_THROW(ReadText(text));
}

// Text as dense as the grammar allows, one kind of node per case. Each either
// reads into a tree within the memory bound or is refused for it.
struct DenseCase {
    // Names the case, both in the test's name and in failure messages.
    const char* what;
    // Opens the value that the units go into. It is empty where the units stand directly in the
    // object's body.
    const char* head;
    // The text that is repeated. It must not be empty, because its length is used as a divisor,
    // and must stay valid when copies follow one another without anything between.
    const char* unit;
    const char* tail;
};

// The integers must stay first, since the last test picks them by index 0. Where units need a
// separator, the head holds the first element, as in the set cases, so that each unit can begin
// with its comma.
const DenseCase kDenseCases[] = {
    {"integers in a list", "  L = (", "1 ", ")"},
    {"floats in a list", "  L = (", "1.5 ", ")"},
    {"long floats in a list", "  L = (", "1.00000000000000000000000000000001 ", ")"},
    {"empty lists in a list", "  L = (", "()", ")"},
    {"empty strings in a list", "  L = (", "'' ", ")"},
    {"long strings in a list", "  L = (", "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' ", ")"},
    {"identifiers in a list", "  L = (", "a ", ")"},
    {"long identifiers in a list", "  L = (", "abcdefghijklmnopqrstuvwxyz ", ")"},
    {"empty binary blocks in a list", "  L = (", "{}", ")"},
    {"empty sets in a list", "  L = (", "[]", ")"},
    {"set members", "  S = [a", ",a", "]"},
    {"properties", "", "X=1\n", ""},
    {"long property names", "", "Abcdefghijklmnopqrstuvwxyz=1\n", ""},
    {"child objects", "", "object TB end\n", ""},
    {"collection items", "  C = <", "item end ", ">"},
    {"properties of a collection item", "  C = <item ", "X=1 ", "end>"},
    // Identifier strings long enough to live on the heap, and binary blocks
    // with bytes in them.
    {"long dotted identifiers in a list", "  L = (", "Form1.Abcdefghijklmnop ", ")"},
    {"long set members", "  S = [abcdefghijklmnop", ",abcdefghijklmnop", "]"},
    {"long object and class names", "", "object Abcdefghijklmnop: TAbcdefghijklmnop end\n", ""},
    {"long class names", "", "object TAbcdefghijklmnop end\n", ""},
    {"one byte binary blocks in a list", "  L = (", "{00}", ")"},
    {"small binary blocks in a list", "  L = (", "{0011223344556677}", ")"},
    {"a large binary block", "  B = {", "00", "}"},
};

// Repeats the unit as often as it fits into the given bytes, rounding down; head, tail and the
// enclosing object come on top. With 1 MiB and the unit '1 ' that is 524288 items. Callers take
// the bound from the size of the result, not from bytes.
std::string Dense(const DenseCase& c, std::size_t bytes) {
    std::string text = std::string("object A: TA\n") + c.head;
    const std::size_t n = bytes / std::string_view(c.unit).size();
    for (std::size_t i = 0; i < n; ++i)
        text += c.unit;
    return text + c.tail + "\nend\n";
}

// Large blocks are mapped on their own and counted apart.
std::size_t HeapInUse() {
    // The figures are for the whole process, so a single reading means little and callers use the
    // difference of two. mallinfo2 has size_t fields, where the older mallinfo has int fields that
    // wrap on large heaps.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Without this GoogleTest would print the bytes of the struct. It stands in the unnamed namespace
// because DenseCase does, and lookup goes by the type's namespace.
void PrintTo(const DenseCase& c, std::ostream* os) {
    *os << c.what;
}

class TreeMemory : public ::testing::TestWithParam<DenseCase> {};

// Compares what the heap grew by with the bound of 16 bytes per byte of text plus a fixed base.
// Being refused is also a pass, so the case holds for kinds of node that don't fit.
TEST_P(TreeMemory, StaysWithinItsBoundOrIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test, so nothing below it runs in such a build.
    GTEST_SKIP() << "the sanitizer's allocator keeps its own statistics";
#endif
    const DenseCase& c = GetParam();
    const std::string text = Dense(c, 1u << 20);
    const std::size_t bound = kTreeBytesPerInputByte * text.size() + kTreeBaseBytes;
    // Taken after the text is built, so the text's own buffer is in both readings and cancels out.
    // Moving it above the text would charge that buffer to the tree.
    const std::size_t before = HeapInUse();
    try {
        // The tree must still be alive at the second reading. Memory that ReadText used and gave
        // back doesn't count in this measure.
        const Object tree = ReadText(text);
        const std::size_t used = HeapInUse() - before;
        EXPECT_LE(used, bound) << c.what << ": " << text.size() << " bytes of text";
        // Guards the measurement itself: a reading of 0 would meet the upper bound without proving
        // anything. An eighth of the text is low enough for the most compact case, the large
        // binary block, which takes about half a byte per byte of text.
        EXPECT_GT(used, text.size() / 8) << c.what << ": the tree was not measured";
    } catch (const Exception& e) {
        // Refusal passes just for memory. A syntax error in a head, unit or tail would raise
        // another message and fail here, so a broken case doesn't go unnoticed.
        EXPECT_THAT(e.Message(), ::testing::HasSubstr("bytes of memory")) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Dense, TreeMemory, ::testing::ValuesIn(kDenseCases),
                         [](const auto& i) { return testsupport::ParamName(i.param.what); });

// One kind of node per text lets a kind that is never charged pass whenever
// that kind alone fits the bound. Here each kind shares its text with a list
// of integers that takes most of the bound by itself (about 10 of the 16
// bytes per byte of text), so whatever the other kind takes must be charged
// too: the text is refused, or the whole tree fits.
class MixedTreeMemory : public ::testing::TestWithParam<DenseCase> {};

TEST_P(MixedTreeMemory, EveryKindIsChargedBesideAnother) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own statistics";
#endif
    const DenseCase& c = GetParam();
    // A list item takes 80 bytes of tree for its 2 bytes of text.
    const std::size_t total = 1u << 20;
    // A quarter of 1 MiB is 262144 bytes, or 131072 items, and at 80 bytes each they take 10 MiB
    // of a bound of about 16 MiB. The other three quarters of the text are left about 6 MiB, or 8
    // bytes per byte.
    const std::size_t listBytes = total / 4;
    // The list comes before the head because some cases add child objects, and a property after a
    // child object is an error. Its name, M, differs from the names the heads use.
    std::string text = "object A: TA\n  M = (";
    for (std::size_t i = 0; i < listBytes / 2; ++i)
        text += "1 ";
    text += ")\n";
    text += c.head;
    const std::size_t n = (total - listBytes) / std::string_view(c.unit).size();
    for (std::size_t i = 0; i < n; ++i)
        text += c.unit;
    text += std::string(c.tail) + "\nend\n";

    const std::size_t bound = kTreeBytesPerInputByte * text.size() + kTreeBaseBytes;
    // As in the test above, the reading is taken once the text is complete, so that just the tree
    // is measured.
    const std::size_t before = HeapInUse();
    try {
        const Object tree = ReadText(text);
        const std::size_t used = HeapInUse() - before;
        EXPECT_LE(used, bound) << c.what << " beside a list: " << text.size() << " bytes of text";
        ASSERT_FALSE(tree.properties.empty());
        // M is the first property, so index 0 is the list of integers. Checking its count shows
        // that the tree was measured with the whole list in it.
        EXPECT_EQ(tree.properties.at(0).value.As<List>()->items.size(), listBytes / 2);
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr("bytes of memory")) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Dense, MixedTreeMemory, ::testing::ValuesIn(kDenseCases),
                         [](const auto& i) { return testsupport::ParamName(i.param.what); });

// Shows both sides of the memory bound with the same kind of item: packed at two bytes of text
// each it must be refused, and written one to a line it must be read.
TEST(ReadLimits, DenseTextThatWouldTakeTooMuchMemoryIsRefused) {
    // Two bytes of text per list item, 80 bytes per item in the tree.
    const std::string text = Dense(kDenseCases[0], 2u << 20);
    // The text holds 1048576 items in 2 MiB. At 80 bytes each they would need 80 MiB, while 16
    // bytes per byte of text allow about 32 MiB.
    try {
        ReadText(text);
        FAIL() << "a list of a million integers was read";
    } catch (const Exception& e) {
        // MatchesRegex has to match the whole message, unlike HasSubstr, so the place at its end
        // is checked too. The line is 2 because the dense list has no line breaks.
        EXPECT_THAT(e.Message(), ::testing::MatchesRegex(
                                     "Line 2: the form needs more than [0-9]+ bytes of memory "
                                     "\\(16 per byte of its text\\) in property 'L' of "
                                     "object 'A'"));
    }
    // The same items spaced out as people write them read fine.
    std::string spaced = "object A: TA\n  L = (\n";
    // An item here has four blanks, its digits and a line break: from 6 bytes for a single digit,
    // which allow 96 bytes of tree, to 10 bytes for five digits, which allow 160. Both are above
    // the 80 an item takes.
    for (int i = 0; i < 100000; ++i)
        spaced += "    " + std::to_string(i) + "\n";
    spaced += "  )\nend\n";
    // The tree is a temporary that lives until the end of the full expression, so the pointer from
    // As is still good when the size is read. Keeping that pointer for a later statement would
    // leave it dangling.
    EXPECT_EQ(ReadText(spaced).properties.at(0).value.As<List>()->items.size(), 100000u);
}

} // namespace
} // namespace vcl::dfm
