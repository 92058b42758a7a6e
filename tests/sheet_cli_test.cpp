// The sheet tool's command line: unfit pictures and bad options are refused
// with a message saying why and the documented exit status, and no sheet;
// --help lists exactly the options the manual page documents; --version is
// the library's; it draws with no display and no platform named.
#include "sheet_support.h"
#include "tests/support/ParamName.h"

#include <KestroProgress/KestroProgressGlobal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The scratch folder every case starts from: a fit skin (12 x 2*20, fit for
// margins up to 5), patterns and a frame.
void WriteFitPictures(const QString& D) {
    // The height given is that of one of the two stacked images, so the file is 12 x 40. The
    // ASSERT macros return from the function on failure, which is why this helper returns void and
    // reports through GoogleTest alone.
    ASSERT_TRUE(sheettest::WriteSkin(D + "skin.png", 12, 20, 3));
    ASSERT_TRUE(sheettest::WritePicture(D + "done.png", 4, 20,
                                        [](int x, int) { return QColor(20 * x, 0, 200); }));
    ASSERT_TRUE(sheettest::WritePicture(D + "rest.png", 4, 20,
                                        [](int x, int) { return QColor(20 * x, 200, 0); }));
    // At 9 columns, a margin of 4 leaves one middle column (9 - 2 * 4), while a margin of 5 would
    // need 11.
    ASSERT_TRUE(sheettest::WritePicture(D + "frame.png", 9, 20,
                                        [](int x, int) { return QColor(0, 0, 0, 20 * x); }));
}

// One command line the tool must turn down, and how it must do so. SheetRefusal runs each in a
// scratch folder of its own, after WriteFitPictures and then Prepare have filled it. A case
// without Prepare needs no more than the fit pictures.
struct Refusal {
    // Becomes part of the test's name, so no two cases may share one.
    std::string Name;
    QStringList Args;
    // 1 when a picture or the sheet's file cannot be used, 2 when the command line itself is
    // wrong; for 2 the test also wants the usage line.
    int Exit;
    QString Message; // a piece of the first line on stderr
    // Extra files the case writes into the scratch folder first.
    std::function<void(const QString& Dir)> Prepare = nullptr;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name and not
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& Os, const Refusal& R) {
    return Os << R.Name;
}

// Writes up to the terminating null, so Text cannot hold null bytes. The file is closed when f
// goes out of scope, and so is complete before the tool is started.
void WriteText(const QString& Path, const char* Text) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
}

// The table behind SheetRefusal. A picture with caps needs 2 * margin + 1 columns, hence "need 15
// pixels" for a margin of 7. The two big margins stand on either side of the int limit: 2147483647
// is still a number and fails against the picture with exit 1, while 2147483648 does not fit an
// int and is a usage error with exit 2. Scale-2 files must be exactly double: skin.png at 12 x 40
// asks for 24 x 80, so 23 x 80 is one column short.
const std::vector<Refusal>& Refusals() {
    static const std::vector<Refusal> cases = {
        // Pictures that do not fit the bar: exit 1, the file named.
        {"OddHeight",
         {"odd.png", "-o", "s.png"},
         1,
         "odd.png is 12 x 41 pixels",
         [](const QString& d) {
             // The width is that of the fit skin, so the odd height is the only thing to refuse.
             sheettest::WritePicture(d + "odd.png", 12, 41, [](int, int) { return Qt::red; });
         }},
        {"OneRowHigh",
         {"row.png", "-o", "s.png"},
         1,
         "height must be even",
         [](const QString& d) {
             // One is the smallest odd height: a single row cannot be split into two stacked
             // images.
             sheettest::WritePicture(d + "row.png", 12, 1, [](int, int) { return Qt::red; });
         }},
        // 12 pixels wide: caps of 6 leave no middle column, and 7 do not fit.
        {"CapsLeaveNoMiddle",
         {"skin.png", "--margin", "6", "-o", "s.png"},
         1,
         "skin.png is 12 pixels wide, too narrow for caps of 6 pixels"},
        {"CapsWiderThanHalf", {"skin.png", "--margin", "7", "-o", "s.png"}, 1, "need 15 pixels"},
        {"HugeMargin", {"skin.png", "--margin", "2147483647", "-o", "s.png"}, 1, "too narrow"},
        {"FrameTooNarrow",
         {"--stripes", "done.png", "rest.png", "--frame", "frame.png", "--margin", "5", "-o",
          "s.png"},
         1,
         "frame.png is 9 pixels wide, too narrow for caps of 5 pixels"},
        {"MissingFile", {"nothere.png", "-o", "s.png"}, 1, "nothere.png: no such file"},
        {"MissingPattern",
         {"--stripes", "done.png", "gone.png", "-o", "s.png"},
         1,
         "gone.png: no such file"},
        {"NotAnImage",
         {"text.png", "-o", "s.png"},
         1,
         "text.png: cannot be read as an image",
         [](const QString& d) { WriteText(d + "text.png", "not a picture\n"); }},
        {"TruncatedPng",
         {"cut.png", "-o", "s.png"},
         1,
         "cut.png: cannot be read as an image",
         [](const QString& d) {
             // Half of a good PNG still begins as a PNG does, unlike the plain text of NotAnImage,
             // so the refusal has to come from reading the picture and not from its first bytes.
             // This needs the skin.png that WriteFitPictures has already written.
             QFile f(d + "skin.png");
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray all = f.readAll();
             QFile cut(d + "cut.png");
             ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
             cut.write(all.left(all.size() / 2));
         }},
        {"ADirectory",
         {"folder.png", "-o", "s.png"},
         1,
         "folder.png: not a file",
         [](const QString& d) { QDir(d).mkdir("folder.png"); }},
        {"TwiceFileWrongSize",
         {"skin.png", "-o", "s.png"},
         1,
         "skin@2x.png is 23 x 80 pixels: as the scale-2 picture of",
         [](const QString& d) { sheettest::WriteSkin(d + "skin@2x.png", 23, 40, 6); }},
        {"TwiceFileSameSize",
         {"--stripes", "done.png", "rest.png", "-o", "s.png"},
         1,
         "must be exactly twice that, 8 x 40",
         [](const QString& d) { QFile::copy(d + "done.png", d + "done@2x.png"); }},
        {"TwiceFileUnreadable",
         {"skin.png", "-o", "s.png"},
         1,
         "skin@2x.png: cannot be read as an image",
         [](const QString& d) { WriteText(d + "skin@2x.png", "garbage"); }},
        {"UnwritableSheet", {"skin.png", "-o", "no/such/folder/s.png"}, 1, "cannot write"},
        // Usage errors: exit 2 and the usage line.
        {"UnknownOption", {"skin.png", "--bogus", "-o", "s.png"}, 2, "unknown option --bogus"},
        {"MarginWithoutValue",
         {"skin.png", "-o", "s.png", "--margin"},
         2,
         "--margin needs a value"},
        {"EmptyMargin", {"skin.png", "--margin=", "-o", "s.png"}, 2, "--margin needs a value"},
        {"OutputWithoutValue", {"skin.png", "-o"}, 2, "-o needs a value"},
        {"MarginNotANumber", {"skin.png", "--margin", "six", "-o", "s.png"}, 2, "not \"six\""},
        {"MarginNegative", {"skin.png", "--margin", "-1", "-o", "s.png"}, 2, "not \"-1\""},
        {"MarginFraction", {"skin.png", "--margin", "1.5", "-o", "s.png"}, 2, "not \"1.5\""},
        {"MarginOverflow",
         {"skin.png", "--margin", "2147483648", "-o", "s.png"},
         2,
         "not \"2147483648\""},
        {"NoOutput", {"skin.png"}, 2, "give -o SHEET.png"},
        {"UnknownFillStyle",
         {"skin.png", "--fill-style", "sideways", "-o", "s.png"},
         2,
         "--fill-style is bit-to-bit or stretch, not \"sideways\""},
        {"FillStyleWithoutSkin",
         {"--stripes", "done.png", "rest.png", "--fill-style", "stretch", "-o", "s.png"},
         2,
         "--fill-style is for PICTURE"},
        {"StripesWithOnePattern",
         {"--stripes", "done.png", "-o", "s.png"},
         2,
         "--stripes needs two pictures"},
        {"StripesAtTheEnd",
         {"skin.png", "-o", "s.png", "--stripes", "done.png"},
         2,
         "--stripes needs two pictures"},
        {"FrameWithoutStripes",
         {"skin.png", "--frame", "frame.png", "-o", "s.png"},
         2,
         "--frame goes with --stripes"},
        {"NothingToDraw", {"-o", "s.png"}, 2, "nothing to draw"},
        {"TwoPictures", {"skin.png", "done.png", "-o", "s.png"}, 2, "only one PICTURE"},
        {"UnknownSkin",
         {"--skin", "glossy", "-o", "s.png"},
         2,
         "no built-in skin is called \"glossy\"; the skins are capsule, slim"},
        {"SkinWithoutName", {"-o", "s.png", "--skin"}, 2, "--skin needs a value"},
        {"SkinWithPicture", {"skin.png", "--skin", "slim", "-o", "s.png"}, 2, "leave out PICTURE"},
        {"SkinWithMargin", {"--skin", "slim", "--margin", "3", "-o", "s.png"}, 2, "leave out"},
        {"SkinWithStripes",
         {"--skin", "slim", "--stripes", "done.png", "rest.png", "-o", "s.png"},
         2,
         "leave out"},
    };
    return cases;
}

class SheetRefusal : public testing::TestWithParam<Refusal> {};

// Runs one case and checks everything a caller of the tool can observe: exit status, message,
// usage line, standard output and the absence of a sheet. The checks are EXPECTs, so one failure
// does not hide the others.
TEST_P(SheetRefusal, SaysWhyAndWritesNoSheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + '/';
    WriteFitPictures(d);
    // Prepare has to come after the fit pictures, because some cases cut or copy them:
    // TruncatedPng reads skin.png and TwiceFileSameSize copies done.png.
    if (GetParam().Prepare) GetParam().Prepare(d);
    const sheettest::Run run = sheettest::RunTool(dir.path(), GetParam().Args);
    EXPECT_EQ(run.Exit, GetParam().Exit) << run.Err.toStdString();
    // Qt may say things of its own first; the tool's message is one line.
    const QString mine = [&] {
        // Takes the first line with the tool's own prefix. If there is none, the result is an
        // empty string, which contains none of the table's messages, so the check below fails and
        // prints the whole of stderr.
        for (const QString& line : run.Err.split('\n'))
            if (line.startsWith("kestro-skin-sheet: ")) return line;
        return QString();
    }();
    EXPECT_TRUE(mine.contains(GetParam().Message))
        << "stderr: " << run.Err.toStdString() << "\nwant: " << GetParam().Message.toStdString();
    if (GetParam().Exit == 2) {
        EXPECT_TRUE(run.Err.contains("usage: kestro-skin-sheet")) << run.Err.toStdString();
    }
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
    // The folder is new for each case, so a sheet found here could only come from this run.
    EXPECT_FALSE(QFileInfo::exists(d + "s.png"));
}

INSTANTIATE_TEST_SUITE_P(SkinSheetCases, SheetRefusal, testing::ValuesIn(Refusals()),
                         [](const testing::TestParamInfo<Refusal>& i) {
                             return testsupport::ParamName(i.param.Name);
                         });

// The boundary the refusals stand on: a skin one column wider than both caps
// is fit, and so is a margin of 0.
TEST(SheetTool, DrawsAtTheEdgesOfWhatIsFit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + '/';
    WriteFitPictures(d);
    // On the 12-column skin 5 is the largest margin that fits, as 6 would leave no middle. The
    // frame at margin 4 keeps one middle column, and the patterns beside it are only 4 wide, so
    // the cap rule holds for the frame and not for them. The last round checks that a picture may
    // follow "--".
    for (const QStringList& args :
         {QStringList{"skin.png", "--margin", "5"}, QStringList{"skin.png", "--margin", "0"},
          QStringList{"--stripes", "done.png", "rest.png", "--frame", "frame.png", "--margin=4"},
          QStringList{"--", "skin.png"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // Without this, the sheet of the round before could stand in for one the tool failed to
        // write.
        QFile::remove(d + "s.png");
        // The output option goes in front because in the last round whatever follows "--" counts
        // as a file name, not as an option.
        const sheettest::Run run =
            sheettest::RunTool(dir.path(), QStringList{"-o", "s.png"} + args);
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        const QImage sheet(d + "s.png");
        EXPECT_FALSE(sheet.isNull());
    }
}

// From a plain terminal or a CI job: no platform named and no display.
TEST(SheetTool, DrawsWithoutADisplay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFitPictures(dir.path() + '/');
    const sheettest::Run run =
        sheettest::RunTool(dir.path(), {"skin.png", "-o", "s.png"}, [](QProcessEnvironment& e) {
            // QT_QPA_PLATFORM would choose Qt's platform plugin, and the other two point to an X11
            // or Wayland display. With all three gone from the tool's environment, it has to find
            // a way to draw by itself, even when the tests run on a desktop.
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                e.remove(name);
        });
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_FALSE(QImage(dir.path() + "/s.png").isNull());
}

TEST(SheetTool, VersionIsTheLibrarys) {
    const sheettest::Run run = sheettest::RunTool(QDir::tempPath(), {"--version"});
    EXPECT_EQ(run.Exit, 0);
    // Trimming drops the line end; beyond that the output must be the name and version and nothing
    // else.
    EXPECT_EQ(run.Out.trimmed().toStdString(),
              std::string("kestro-skin-sheet ") + kestroProgressVersion());
}

// The options a text names: --long ones, and -x ones standing alone.
std::set<std::string> OptionsIn(const QString& Text) {
    std::set<std::string> names;
    // The look-behind and look-ahead reject a match that touches a letter, digit, underscore or
    // hyphen. So "bit-to-bit" yields no "-t" and "--fill-style" counts once, as a whole, while
    // "--margin=3" still yields "--margin".
    static const QRegularExpression option(R"((?<![\w-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\w-]))");
    for (const QRegularExpressionMatch& m : option.globalMatch(Text))
        names.insert(m.captured(1).toStdString());
    return names;
}

// The manual page's options: the tags of its OPTIONS section, roff's "\-"
// read as "-".
std::set<std::string> ManPageOptions() {
    // The path is a macro set by the build. This function returns a value, so it can use EXPECT
    // but not ASSERT; if the file does not open, the set stays empty and the comparison in the
    // test fails too.
    QFile f(PD_SKINSHEET_MAN);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).replace("\\-", "-").split('\n');
    std::set<std::string> names;
    // inOptions holds while the lines belong to the OPTIONS section; tag is true when the line
    // before was ".TP", which in roff's man macros makes the next line a tag.
    bool inOptions = false, tag = false;
    for (const QString& line : lines) {
        // Any section heading decides anew, so the heading after OPTIONS ends it. The comparison
        // is exact: a heading written in another way would leave the set empty.
        if (line.startsWith(".SH")) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        // Only tag lines are read, so an option merely mentioned in a description does not count
        // as documented. A tag naming both "-o" and "--output" adds both.
        if (tag) {
            const std::set<std::string> here = OptionsIn(line);
            names.insert(here.begin(), here.end());
        }
        // Set last, so that the test above sees what the previous line was.
        tag = line == ".TP";
    }
    return names;
}

TEST(SheetTool, HelpListsEveryOptionOfTheManualPage) {
    const sheettest::Run run = sheettest::RunTool(QDir::tempPath(), {"--help"});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_TRUE(run.Out.startsWith("usage: kestro-skin-sheet")) << run.Out.toStdString();
    const std::set<std::string> help = OptionsIn(run.Out), man = ManPageOptions();
    // Help and manual are each held against this fixed list, not just against each other, so an
    // option missing from both is noticed as well. Adding an option to the tool means changing all
    // three. The sets must be equal, so an extra name fails like a missing one.
    const std::set<std::string> want = {"-o",        "--output", "--margin", "--fill-style",
                                        "--stripes", "--frame",  "--skin",   "-h",
                                        "--help",    "--version"};
    EXPECT_EQ(man, want);
    EXPECT_EQ(help, want);
    // And -h is --help.
    const sheettest::Run shortHelp = sheettest::RunTool(QDir::tempPath(), {"-h"});
    EXPECT_EQ(shortHelp.Exit, 0);
    EXPECT_EQ(shortHelp.Out, run.Out);
}

} // namespace
