// Writing text form files: the layout, round trips through the reader, what
// the writer refuses, and the UTF-8 helpers.
#include "platform/vcl/FormText.h"
#include "platform/vcl/SysUtils.h"
#include "tests/support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>

namespace vcl::dfm {

// Checks the text form writer by comparing its output with literal text and by reading that output
// back into an equal tree. Small builders make the trees, WriteText turns them into text, and
// ReadText closes the loop; parameterised suites feed the cases for line breaks, floats and
// refused trees. A change to the layout therefore has to be made in the expected strings here,
// while the round trips catch text that looks right but reads back differently. The last tests
// leave trees aside and check the conversions between UTF-16 and UTF-8, including malformed input.
void PrintTo(const Value& value, std::ostream* os);
// Both overloads sit in the namespace of their argument types because GoogleTest finds PrintTo by
// argument-dependent lookup. They must be declared before the assertions that use them, or a
// failed comparison would be printed in GoogleTest's fallback form.
void PrintTo(const Object& object, std::ostream* os);

namespace {

// Kind and index keep their defaults; a test that needs others sets them on the returned object.
Object Obj(std::string name, std::string className, std::vector<Property> props = {},
           std::vector<Object> children = {}) {
    Object o;
    o.name = std::move(name);
    o.className = std::move(className);
    o.properties = std::move(props);
    o.children = std::move(children);
    return o;
}

Property P(std::string name, Value value) {
    return Property{std::move(name), std::move(value), 0};
}
Value S(std::u16string text) {
    return Value(std::move(text));
}
// The 64-bit parameter widens plain int literals first, so small numbers and INT64_MIN reach Value
// with the same type.
Value I(std::int64_t v) {
    return Value(v);
}

// Derives the LF form of an expected CRLF text. A CR goes only when an LF follows directly, so
// "a\r\nb\rc" becomes "a\nb\rc"; the length test keeps a CR at the very end from reading past the
// view.
std::string Lf(std::string_view crlf) {
    std::string r;
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) r += crlf[i];
    return r;
}

TEST(WriteLayout, WritesEveryKindInTheFrameworksLayout) {
    Object inherited = Obj("Frame1", "TFrame1");
    inherited.kind = ObjectKind::Inherited;
    // Index 0 is not the same as no index: this child must be written with "[0]", while the inline
    // one below, whose index is left alone, gets no brackets.
    inherited.index = 0;
    // With an empty name the header has the class alone and no colon, as in "inline TPanel".
    Object inl = Obj("", "TPanel", {P("Tag", I(-5))});
    inl.kind = ObjectKind::Inline;
    const Object root = Obj(
        "Form1", "TForm1",
        {P("Left", I(219)), P("Ratio", Float{1.5L, {}}), P("Opacity", Float{0.25L, {}, 's'}),
         P("Caption", S(u"TKestroProgress Example")), P("Hint", S(u"")),
         P("Quote", S(u"it's\r\n\u20AC")), P("BorderIcons", Set{{"biSystemMenu", "biMinimize"}}),
         P("Font.Style", Set{}), P("Color", Ident{"clBtnFace"}),
         P("Items.Strings", List{{S(u"Left"), S(u"Right")}}), P("Empty", List{}),
         P("Data", Binary{{0x01, 0xAB}}), P("None", Binary{}),
         P("Columns",
           Collection{{CollectionItem{{}, {P("Width", I(260))}, 0},
                       CollectionItem{2, {P("Caption", S(u"x")), P("Sub", Collection{})}, 0}}})},
        {inherited, inl});
    // Closing brackets follow the last element on its own line, and the empty list, set, binary
    // and collection each stay on one line. In Quote the apostrophe and the characters outside
    // printable ASCII leave the quotes and become decimal codes, so U+20AC is #8364. The second
    // collection item carries index 2 and is written "item [2]"; the first has none.
    const std::string expected = "object Form1: TForm1\r\n"
                                 "  Left = 219\r\n"
                                 "  Ratio = 1.5\r\n"
                                 "  Opacity = 0.25s\r\n"
                                 "  Caption = 'TKestroProgress Example'\r\n"
                                 "  Hint = ''\r\n"
                                 "  Quote = 'it'#39's'#13#10#8364\r\n"
                                 "  BorderIcons = [biSystemMenu, biMinimize]\r\n"
                                 "  Font.Style = []\r\n"
                                 "  Color = clBtnFace\r\n"
                                 "  Items.Strings = (\r\n"
                                 "    'Left'\r\n"
                                 "    'Right')\r\n"
                                 "  Empty = ()\r\n"
                                 "  Data = {\r\n"
                                 "    01AB}\r\n"
                                 "  None = {}\r\n"
                                 "  Columns = <\r\n"
                                 "    item\r\n"
                                 "      Width = 260\r\n"
                                 "    end\r\n"
                                 "    item [2]\r\n"
                                 "      Caption = 'x'\r\n"
                                 "      Sub = <>\r\n"
                                 "    end>\r\n"
                                 "  inherited Frame1: TFrame1 [0]\r\n"
                                 "  end\r\n"
                                 "  inline TPanel\r\n"
                                 "    Tag = -5\r\n"
                                 "  end\r\n"
                                 "end\r\n";
    // Together with the next line this fixes CRLF as the default line break.
    EXPECT_EQ(WriteText(root), expected);
    EXPECT_EQ(WriteText(root, LineBreak::CRLF), expected);
    EXPECT_EQ(WriteText(root, LineBreak::LF), Lf(expected));
    // Equality with the tree also proves that each empty value comes back as its own kind.
    EXPECT_EQ(ReadText(expected), root);
}

// Where long strings and binary blocks break.
struct BreakCase {
    // Serves both as the failure message and, through ParamName, as the test's name, so it must
    // stay unique within the suite.
    const char* what;
    Value value;
    std::string expected; // lines after "object A: TA\n", up to "end\n"
};

class WriteBreaks : public ::testing::TestWithParam<BreakCase> {};

// The layout is compared with LF breaks to keep the expected strings short, while the round trip
// uses the default CRLF, so the breaks inside long values are read back in that form too.
TEST_P(WriteBreaks, BreaksWhereTheFrameworkDoes) {
    const BreakCase& c = GetParam();
    const Object root = Obj("A", "TA", {P("V", c.value)});
    EXPECT_EQ(WriteText(root, LineBreak::LF), "object A: TA\n" + c.expected + "end\n") << c.what;
    EXPECT_EQ(ReadText(WriteText(root)), root) << c.what;
}

std::u16string Us(std::size_t n, char16_t c) {
    return std::u16string(n, c);
}
std::string As(std::size_t n, char c) {
    return std::string(n, c);
}
std::string Repeat(const char* s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}
// Bytes first, first + 1, ...: a byte out of order or on the wrong line
// shows in the hex.
std::vector<std::uint8_t> Counting(int first, int n) {
    std::vector<std::uint8_t> bytes;
    // The cast wraps after 255; the cases here stop at 64, so their bytes are all different.
    for (int i = 0; i < n; ++i)
        bytes.push_back(static_cast<std::uint8_t>(first + i));
    return bytes;
}
// Spells the bytes of Counting with the same arguments as two uppercase digits each, high half
// first: byte 31 gives "1F". A case can thus state the expected line for any stretch of its data,
// such as HexCounting(32, 32) for the second line.
std::string HexCounting(int first, int n) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string r;
    for (const std::uint8_t b : Counting(first, n)) {
        r += kDigits[b >> 4];
        r += kDigits[b & 15];
    }
    return r;
}

// The cases sit on both sides of each limit: 64 characters to a string chunk and 32 bytes to a hex
// line. Once a string needs a second chunk, even its first moves to a new line, leaving "V = "
// with its trailing space. The 63 letters plus apostrophe fill one chunk although the apostrophe
// is written as #39, so CR and LF go to the next. Of 65 counted bytes the last is number 64, hence
// the lone "40".
INSTANTIATE_TEST_SUITE_P(
    Breaks, WriteBreaks,
    ::testing::Values(
        BreakCase{"64 characters stay on one line", S(Us(64, u'a')),
                  "  V = '" + As(64, 'a') + "'\n"},
        BreakCase{"65 characters break after 64", S(Us(64, u'a') + u"b"),
                  "  V = \n    '" + As(64, 'a') + "' +\n    'b'\n"},
        BreakCase{"128 characters make two full chunks", S(Us(64, u'a') + Us(64, u'b')),
                  "  V = \n    '" + As(64, 'a') + "' +\n    '" + As(64, 'b') + "'\n"},
        BreakCase{"chunks count characters, not escapes", S(Us(63, u'a') + u"'\r\n"),
                  "  V = \n    '" + As(63, 'a') + "'#39 +\n    #13#10\n"},
        BreakCase{"a long list item starts on its own line", List{{S(u"x"), S(Us(65, u'c'))}},
                  "  V = (\n    'x'\n    \n      '" + As(64, 'c') + "' +\n      'c')\n"},
        BreakCase{"32 bytes fill one line", Binary{std::vector<std::uint8_t>(32, 0xA5)},
                  "  V = {\n    " + Repeat("A5", 32) + "}\n"},
        BreakCase{"33 bytes take two lines", Binary{std::vector<std::uint8_t>(33, 0x0F)},
                  "  V = {\n    " + Repeat("0F", 32) + "\n    0F}\n"},
        BreakCase{"1 byte gets a line of its own", Binary{{0x7E}}, "  V = {\n    7E}\n"},
        BreakCase{"31 bytes stay on one line, in order", Binary{Counting(0, 31)},
                  "  V = {\n    " + HexCounting(0, 31) + "}\n"},
        BreakCase{"65 bytes take three lines, in order", Binary{Counting(0, 65)},
                  "  V = {\n    " + HexCounting(0, 32) + "\n    " + HexCounting(32, 32) +
                      "\n    40}\n"},
        BreakCase{"nested list", List{{List{{I(1), I(2)}}, I(3)}},
                  "  V = (\n    (\n      1\n      2)\n    3)\n"}),
    [](const auto& i) { return testsupport::ParamName(i.param.what); });

// Values that must come back exactly as they were written.
TEST(WriteRoundTrip, EveryUtf16CodeUnitSurvives) {
    std::u16string all;
    // The counter must be wider than 16 bits: a char16_t would wrap from 0xFFFF to 0 and the loop
    // would not end. The run includes surrogates without a partner, which have to survive as well.
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c)
        all += static_cast<char16_t>(c);
    // The same string is also tried as a list item, where it is broken at another indent and
    // followed by further items.
    const Object root =
        Obj("A", "TA", {P("All", S(all)), P("List", List{{S(all), S(u"'"), S(u"")}})});
    const std::string text = WriteText(root);
    // Only line breaks and printable ASCII may appear, so all other code units must have been
    // written as codes. Bytes from 0x80 up fail whether char is signed or not.
    for (const char c : text)
        ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    EXPECT_EQ(ReadText(text), root);
}

class WriteFloats : public ::testing::TestWithParam<long double> {};

TEST_P(WriteFloats, ReadsBackTheSameBits) {
    const long double v = GetParam();
    // The empty spelling makes the writer produce digits from the value itself. The second copy
    // adds a type letter and sits in a list, so both forms must keep full precision.
    const Object root = Obj("A", "TA", {P("F", Float{v, {}}), P("L", List{{Float{v, {}, 'd'}}})});
    const std::string text = WriteText(root);
    const Object back = ReadText(text);
    for (const Property& p : {back.properties[0], back.properties[1]}) {
        const Float* f =
            p.name == "F" ? p.value.As<Float>() : p.value.As<List>()->items[0].As<Float>();
        // A null here means the value came back as something other than a float.
        ASSERT_NE(f, nullptr) << text;
        EXPECT_EQ(f->value, v) << text;
        // Needed besides the comparison above, because -0.0 == 0.0 holds and a lost sign would
        // pass.
        EXPECT_EQ(std::signbit(f->value), std::signbit(v)) << text;
    }
}

// Covers values with no exact binary form, such as 0.1L, and the ends of the range down to the
// smallest subnormal. GoogleTest rejects duplicate test names, so ParamName has to tell 0.0L from
// -0.0L.
INSTANTIATE_TEST_SUITE_P(Floats, WriteFloats,
                         ::testing::Values(0.0L, -0.0L, 1.0L, -250.0L, 0.1L, 1.0L / 3.0L, 1.5E-3L,
                                           40273.0L, 0.547337048607005300L, 1e-5L, 1e25L,
                                           123456789012345678901234.0L, LDBL_MAX, -LDBL_MAX,
                                           LDBL_MIN, LDBL_TRUE_MIN, DBL_MAX, FLT_MIN),
                         [](const auto& i) { return testsupport::ParamName(i.param); });

TEST(WriteRoundTrip, KeepsTheSpellingOfAFloatOnlyWhileItStillHolds) {
    // The trailing zeros carry no value, so they can reappear below only if the reader stored the
    // spelling and the writer reused it.
    const Object read = ReadText(
        "object A: TA\n  Time = 0.547337048607005300\n  Date = 40273.000000000000000000\nend");
    const std::string text = WriteText(read, LineBreak::LF);
    EXPECT_THAT(text, ::testing::HasSubstr("  Time = 0.547337048607005300\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("  Date = 40273.000000000000000000\n"));

    struct Case {
        Float f;
        const char* expected;
    };
    // A stored spelling is used only if it reads back as the same float; otherwise the digits come
    // from the value. The type letter is added afterwards and counts in that decision: "5" alone
    // would turn into an integer, but with 's' it becomes "5s". "2d" already holds its letter, so
    // it is dropped and 2.0 is written with the letter appended.
    for (const Case& c :
         {Case{{2.5L, "40273.0"}, "2.5"}, // stale spelling
          Case{{5.0L, "5"}, "5.0"},       // would read back as an integer
          Case{{1.0L, "1.0x"}, "1.0"},    // not a number
          Case{{-0.0L, "0.0"}, "-0.0"},   // loses the sign
          Case{{1e-5L, ""}, "1E-5"},      // no spelling
          Case{{1e300L, ""}, "1E300"}, Case{{5.0L, "5", 's'}, "5s"}, // the letter makes it a float
          Case{{5.0L, "", 'c'}, "5.0c"},
          Case{{2.0L, "2d", 'd'}, "2.0d"}}) { // letter inside the spelling
        const std::string written = WriteText(Obj("A", "TA", {P("F", c.f)}), LineBreak::LF);
        EXPECT_EQ(written, std::string("object A: TA\n  F = ") + c.expected + "\nend\n")
            << c.f.text;
    }
}

TEST(WriteRoundTrip, IntegersAtTheEndsOfTheRange) {
    // The magnitude of INT64_MIN is one more than INT64_MAX, so code that handles the digits as a
    // positive int64_t and negates later would overflow.
    const Object root =
        Obj("A", "TA", {P("Min", I(INT64_MIN)), P("Max", I(INT64_MAX)), P("Zero", I(0))});
    EXPECT_EQ(ReadText(WriteText(root)), root);
}

TEST(WriteRoundTrip, DeepestAllowedTreeComesBack) {
    Object root = Obj("O", "T");
    Object* o = &root;
    // The root counts as depth 1, so starting at 2 gives a chain of exactly kMaxDepth objects.
    // Each child list receives a single element, so the pointer to the newest object is not
    // invalidated by a later insertion.
    for (int depth = 2; depth <= kMaxDepth; ++depth)
        o = &o->children.emplace_back(Obj("O", "T"));
    EXPECT_EQ(ReadText(WriteText(root)), root);
}

// Trees the text cannot spell: the writer refuses them rather than writing
// something that reads back differently or not at all.
struct RefuseCase {
    const char* what;
    Object root;
    // Only a part of the message, so a case can check the detail it is about and ignore the rest.
    const char* fragment;
};

class WriteRefusals : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(WriteRefusals, Raises) {
    const RefuseCase& c = GetParam();
    try {
        WriteText(c.root);
        // Reached only when WriteText returned normally. An exception of an unrelated type is not
        // caught below and fails the test through GoogleTest.
        ADD_FAILURE() << c.what << ": no exception";
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.fragment)) << c.what;
    }
}

// One object more than DeepestAllowedTreeComesBack builds; the two tests together pin the limit
// from both sides.
Object TooDeep() {
    Object root = Obj("O", "T");
    Object* o = &root;
    for (int depth = 2; depth <= kMaxDepth + 1; ++depth)
        o = &o->children.emplace_back(Obj("O", "T"));
    return root;
}

Object WithIndex(int index) {
    Object o = Obj("A", "TA");
    o.index = index;
    return o;
}

// Keywords are refused as property names in other letter case too, hence "Object". Dots may join
// the parts of a property name, as in Font.Style, but may not end it, and object names and set
// members take none. The NaN case carries the valid spelling "1.0" to show that a good spelling
// does not rescue a bad value. The child case expects 'B', so the message must name the object
// that holds the property and not the root.
INSTANTIATE_TEST_SUITE_P(
    Refused, WriteRefusals,
    ::testing::Values(
        RefuseCase{"property called end", Obj("A", "TA", {P("end", I(1))}),
                   "bad property name 'end' in object 'A'"},
        RefuseCase{"property called Object", Obj("A", "TA", {P("Object", I(1))}),
                   "bad property name 'Object'"},
        RefuseCase{"property with a space", Obj("A", "TA", {P("a b", I(1))}),
                   "bad property name 'a b'"},
        RefuseCase{"empty property name", Obj("A", "TA", {P("", I(1))}), "bad property name ''"},
        RefuseCase{"dangling dot", Obj("A", "TA", {P("Font.", I(1))}), "bad property name 'Font.'"},
        RefuseCase{"empty class", Obj("A", ""), "bad class name ''"},
        RefuseCase{"dotted object name", Obj("A.B", "TA"), "bad object name 'A.B'"},
        RefuseCase{"identifier starting with a digit", Obj("A", "TA", {P("X", Ident{"1x"})}),
                   "bad identifier '1x'"},
        RefuseCase{"empty identifier", Obj("A", "TA", {P("X", Ident{""})}), "bad identifier ''"},
        RefuseCase{"dotted set member", Obj("A", "TA", {P("X", Set{{"a.b"}})}),
                   "bad set member 'a.b'"},
        RefuseCase{"infinite float", Obj("A", "TA", {P("X", Float{INFINITY, {}})}), "not finite"},
        RefuseCase{"unknown float type", Obj("A", "TA", {P("X", Float{1.0L, {}, 'x'})}),
                   "bad float type 'x'"},
        RefuseCase{"NaN", Obj("A", "TA", {P("X", Float{NAN, "1.0"})}), "not finite"},
        RefuseCase{"negative index", WithIndex(-1), "negative index -1"},
        RefuseCase{"bad name inside a collection item",
                   Obj("A", "TA", {P("C", Collection{{CollectionItem{{}, {P("end", I(1))}, 0}}})}),
                   "bad property name 'end'"},
        RefuseCase{"bad name in a child names the child",
                   Obj("A", "TA", {}, {Obj("B", "TB", {P("?", I(1))})}), "in object 'B'"},
        RefuseCase{"too deep", TooDeep(), "nesting too deep"}),
    [](const auto& i) { return testsupport::ParamName(i.param.what); });

struct Utf8Case {
    std::u16string utf16;
    std::string utf8;
};

TEST(Utf8, ConvertsBothWays) {
    // The last pair is built by count because a literal "\0" would be taken as a C string and give
    // an empty one; the conversions must carry a zero character through.
    for (const Utf8Case& c :
         {Utf8Case{u"", ""}, Utf8Case{u"abc", "abc"}, Utf8Case{u"caf\u00E9", "caf\xC3\xA9"},
          Utf8Case{u"\u20AC", "\xE2\x82\xAC"}, Utf8Case{u"\U0001F600", "\xF0\x9F\x98\x80"},
          Utf8Case{std::u16string(1, u'\0'), std::string(1, '\0')}}) {
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf8, ReplacesWhatCannotBeConverted) {
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD"); // lone high surrogate
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one. The same holds for the "b" after \xFF below.
    EXPECT_EQ(ToUtf8(std::u16string(u"\xDC00"
                                    u"a")),
              "\xEF\xBF\xBD"
              "a"); // lone low surrogate
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              u"a\uFFFD"
              u"b");                                            // never a lead byte
    EXPECT_EQ(FromUtf8("\xC3"), u"\uFFFD");                     // cut short
    // Each byte of a bad sequence gets its own replacement character: two here, three for the
    // encoded surrogate.
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
    // The two bytes of the unfinished sequence are replaced, but the "x" that interrupts it is
    // kept as ordinary text.
    EXPECT_EQ(FromUtf8("\xE2\x82"
                       "x"),
              u"\uFFFD\uFFFD"
              u"x"); // bad continuation
}

} // namespace
} // namespace vcl::dfm
