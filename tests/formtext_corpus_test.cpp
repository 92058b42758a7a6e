// Real form files from tests/data/corpus: each reads, comes back equal after a
// write, and every truncation of one either raises or reads cleanly.
#include "platform/vcl/FormText.h"
#include "platform/vcl/SysUtils.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vcl::dfm {

// Checks the form text reader and writer against real form files. A tree read from a file must
// equal itself after a write and a second read with either line break, and the writer must give
// back the file's own bytes. Further tests pin known values in chosen files and feed the reader
// each prefix of two of them. Text comes in through Load, while FirstDifference and CountObjects
// only inspect trees. This declaration is met by the definition in formtext_read_test.cpp, so the
// two must be linked into one program for failures to print as form text.
void PrintTo(const Object& object, std::ostream* os);

namespace {

namespace fs = std::filesystem;

// $PD_CORPUS when set, else the corpus in the source tree, which
// the build passes in.
fs::path CorpusDir() {
    return testsupport::CorpusRoot() / "dfm";
}

// Binary mode keeps each \r\n, which both the byte comparison and the choice of line break depend
// on. A file that cannot be opened gives an empty string and no error.
std::string Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    // With an error code the iterator does not throw on a missing directory but starts at its end.
    // The list is then empty, and the tests report that with their own message.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(CorpusDir(), ec))
        if (entry.path().extension() == ".dfm") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Path to the first place two trees differ, for a readable failure.
std::string FirstDifference(const Object& a, const Object& b, const std::string& at) {
    // Compares header, then properties, then children, and gives back an empty string when nothing
    // differs. A changed Caption in a label gives "/Form1:TForm1/Label1:TLabel.Caption". The loops
    // stop at the shorter list, so a differing entry is named in preference to a mere difference
    // in count.
    const std::string here = at + "/" + a.name + ":" + a.className;
    if (a.kind != b.kind || a.name != b.name || a.className != b.className || a.index != b.index)
        return here + " (header)";
    for (std::size_t i = 0; i < std::min(a.properties.size(), b.properties.size()); ++i)
        if (!(a.properties[i] == b.properties[i])) return here + "." + a.properties[i].name;
    if (a.properties.size() != b.properties.size()) return here + " (property count)";
    // Comparing two children covers everything below them, so the search goes down one branch
    // only, that of the first child that differs.
    for (std::size_t i = 0; i < std::min(a.children.size(), b.children.size()); ++i)
        if (!(a.children[i] == b.children[i]))
            return FirstDifference(a.children[i], b.children[i], here);
    if (a.children.size() != b.children.size()) return here + " (child count)";
    return {};
}

// Counts the object itself too, so a root without children gives 1, just as its single header line
// does.
std::size_t CountObjects(const Object& o) {
    std::size_t n = 1;
    for (const Object& c : o.children)
        n += CountObjects(c);
    return n;
}

TEST(FormTextCorpus, EveryFileReadsAndSurvivesAWrite) {
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "no .dfm files in " << CorpusDir();
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = Load(path);
        Object tree;
        try {
            tree = ReadText(text);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message();
            continue;
        }
        // Each object header in the file is one object of the tree.
        std::size_t headers = 0;
        // A count made without the reader, so that an object it dropped or made twice shows up.
        // Extraction skips the indentation and takes one whole word: a blank line leaves it empty
        // and adds 0, and so does a property whose name merely begins with "object".
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            headers += first == "object" || first == "inherited" || first == "inline";
        }
        EXPECT_EQ(CountObjects(tree), headers);

        for (const LineBreak lineBreak : {LineBreak::CRLF, LineBreak::LF}) {
            const Object back = ReadText(WriteText(tree, lineBreak));
            EXPECT_TRUE(back == tree) << "first difference at " << FirstDifference(tree, back, "");
        }
    }
}

// Files the framework wrote come out of the writer byte for byte.
TEST(FormTextCorpus, WriterReproducesTheFrameworksFiles) {
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = Load(path);
        // One \r\n anywhere decides for the whole file. A file with mixed line breaks would
        // therefore be reported as different at its first lone \n.
        const LineBreak lineBreak =
            text.find("\r\n") != std::string::npos ? LineBreak::CRLF : LineBreak::LF;
        const std::string written = WriteText(ReadText(text), lineBreak);
        if (written == text) continue;
        // The form of mismatch with both ends stops where the shorter text stops. If one text is
        // the beginning of the other, an iterator is at its end, and substr at exactly the size
        // gives an empty string instead of throwing.
        const auto [w, t] = std::mismatch(written.begin(), written.end(), text.begin(), text.end());
        const std::size_t at = static_cast<std::size_t>(t - text.begin());
        const auto line = std::count(text.begin(), t, '\n') + 1;
        ADD_FAILURE() << "differs on line " << line << ": file has\n"
                      << text.substr(at, 80) << "\nwriter has\n"
                      << written.substr(static_cast<std::size_t>(w - written.begin()), 80);
    }
}

// Spot checks that the values are the ones in the files, not just that
// something was read.
TEST(FormTextCorpus, ReadsKnownValues) {
    const Object main = ReadText(Load(CorpusDir() / "delphidabbler__codesnip__FmMain.dfm"));
    EXPECT_EQ(main.kind, ObjectKind::Inherited);
    EXPECT_EQ(main.name, "MainForm");
    const Object* status = main.FindChild("sbStatusBar");
    ASSERT_NE(status, nullptr);
    const Property* panels = status->FindProperty("Panels");
    ASSERT_NE(panels, nullptr);
    const Collection* items = panels->value.As<Collection>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 3u);
    EXPECT_EQ(items->items[1].properties.at(0).value, Value(std::int64_t{160}));
    // Constraints.MinWidth is one property with a dotted name; the tree makes no separate object
    // for Constraints.
    EXPECT_EQ(main.FindProperty("Constraints.MinWidth")->value, Value(std::int64_t{480}));

    const Object about = ReadText(Load(CorpusDir() / "tomek-o__CH341A-tool__FormAbout.dfm"));
    const Object* icon = about.FindChild("Panel1")->FindChild("ProgramIcon");
    ASSERT_NE(icon, nullptr);
    const Binary* data = icon->FindProperty("Picture.Data")->value.As<Binary>();
    ASSERT_NE(data, nullptr);
    const std::string head(data->bytes.begin(), data->bytes.begin() + 10);
    // The data begins with the class name as a counted string, 7 and then TBitmap, followed by two
    // more bytes: 1 + 7 + 2 = 10. The length is passed so that the comparison covers just these
    // ten.
    EXPECT_EQ(head, std::string("\x07TBitmap6\x1B", 10));
    EXPECT_EQ(about.FindProperty("Font.Height")->value, Value(std::int64_t{-11}));
    EXPECT_EQ(about.FindProperty("Font.Style")->value, Value(Set{}));
}

// Every prefix of a real file raises, unless all that was cut off is white
// space after the root's `end`. Run on one LF and one CRLF file.
TEST(FormTextCorpus, EveryTruncationRaisesOrReads) {
    for (const char* name : {"delphidabbler__codesnip__FmSWAGImportDlg.dfm",
                             "tomek-o__CH341A-tool__FormCH341I2CMCP4725.dfm"}) {
        SCOPED_TRACE(name);
        const std::string text = Load(CorpusDir() / name);
        ASSERT_FALSE(text.empty());
        const Object whole = ReadText(text);
        // The position just after the root's "end", which is also the length of the shortest
        // prefix that may read. For "object A: TA\nend\n" it is 16: a prefix of 15 stops at "en"
        // and must raise, one of 16 must give the whole tree.
        std::size_t contentEnd = text.find_last_not_of(" \t\r\n") + 1;
        for (std::size_t n = 0; n < text.size(); ++n) {
            // The view is not copied and has no terminator: the rest of the file follows it in
            // memory. The reader has to stop at the given size, or a prefix would read as the full
            // form.
            const std::string_view prefix(text.data(), n);
            try {
                const Object part = ReadText(prefix);
                EXPECT_GE(n, contentEnd) << "prefix of " << n << " bytes read without error";
                EXPECT_EQ(part, whole);
            } catch (const Exception& e) {
                EXPECT_LT(n, contentEnd) << e.Message();
                ASSERT_EQ(e.Message().rfind("Line ", 0), 0u) << e.Message();
            }
        }
    }
}

} // namespace
} // namespace vcl::dfm
