// The program's own resources: the manifest's content, and the resource
// paths under which the program finds the form, the icon and the manifest.
#include "tests/support/SourceRoot.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string SourceRoot() {
    return testsupport::SourceRoot().string();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

struct Manifest {
    QString version, encoding;
    bool standalone = false;
    std::vector<std::string> elements; // slash-joined paths, in document order
    std::map<std::string, std::map<std::string, std::string>> attributes; // by path
    std::map<std::string, std::string> text;                              // by path
    std::string error;
};

Manifest ParseManifest(const QByteArray& xml) {
    Manifest m;
    QXmlStreamReader r(xml);
    std::vector<std::string> path;
    auto joined = [&] {
        std::string s;
        for (const std::string& p : path)
            s += (s.empty() ? "" : "/") + p;
        return s;
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            m.version = r.documentVersion().toString();
            m.encoding = r.documentEncoding().toString();
            m.standalone = r.isStandaloneDocument();
            break;
        case QXmlStreamReader::StartElement: {
            path.push_back(r.name().toString().toStdString());
            const std::string p = joined();
            m.elements.push_back(p);
            auto& attrs = m.attributes[p];
            for (const QXmlStreamAttribute& a : r.attributes())
                attrs[a.qualifiedName().toString().toStdString()] =
                    a.value().toString().toStdString();
            // The default namespace is a declaration, not an attribute, to the reader.
            for (const QXmlStreamNamespaceDeclaration& ns : r.namespaceDeclarations())
                if (ns.prefix().isEmpty())
                    attrs["xmlns"] = ns.namespaceUri().toString().toStdString();
            break;
        }
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace() && !path.empty())
                m.text[joined()] += r.text().toString().toStdString();
            break;
        case QXmlStreamReader::EndElement:
            path.pop_back();
            break;
        default:
            break;
        }
    }
    if (r.hasError()) m.error = r.errorString().toStdString();
    return m;
}

TEST(Manifest, DeclaresCommonControlsSix) {
    const QByteArray xml =
        ReadAll(QString::fromStdString(SourceRoot() + "/app/ProgressDemo.manifest"));
    ASSERT_FALSE(xml.isEmpty());
    const Manifest m = ParseManifest(xml);
    ASSERT_EQ(m.error, "");
    EXPECT_EQ(m.version, "1.0");
    EXPECT_EQ(m.encoding, "UTF-8");
    EXPECT_TRUE(m.standalone);

    const std::string identity = "assembly/dependency/dependentAssembly/assemblyIdentity";
    struct Case {
        std::string element, attribute, value;
    };
    const Case cases[] = {
        {"assembly", "xmlns", "urn:schemas-microsoft-com:asm.v1"},
        {"assembly", "manifestVersion", "1.0"},
        {identity, "type", "win32"},
        {identity, "name", "Microsoft.Windows.Common-Controls"},
        {identity, "version", "6.0.0.0"},
        {identity, "processorArchitecture", "X86"},
        {identity, "publicKeyToken", "6595b64144ccf1df"},
        {identity, "language", "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + " @" + c.attribute);
        ASSERT_TRUE(m.attributes.count(c.element));
        const auto& attrs = m.attributes.at(c.element);
        ASSERT_TRUE(attrs.count(c.attribute));
        EXPECT_EQ(attrs.at(c.attribute), c.value);
    }
    EXPECT_EQ(m.attributes.at(identity).size(), 6u) << "no attribute beyond the six";
    ASSERT_TRUE(m.text.count("assembly/description"));
    EXPECT_EQ(m.text.at("assembly/description"), "Windows Forms Common Control manifest");

    // One dependency and nothing else: no identity of the program itself and
    // no requested execution level.
    const std::vector<std::string> elements = {"assembly", "assembly/description",
                                               "assembly/dependency",
                                               "assembly/dependency/dependentAssembly", identity};
    EXPECT_EQ(m.elements, elements);
}

TEST(Manifest, ParserRejectsBrokenXml) {
    // Guards the check above: a parse error must not pass for an empty manifest.
    EXPECT_NE(ParseManifest("<assembly><dependency></assembly>").error, "");
}

// The resource file is compiled into this test, so these are the paths the
// program sees.
TEST(Resources, PathsMapToTheCommittedFiles) {
    struct Case {
        const char* resource;
        const char* file;
    };
    const Case cases[] = {
        {":/res/10/TFORM1", "/app/Unit1.dfm"},
        {":/res/14/MAINICON", "/app/MainIcon.ico"},
        {":/res/24/1", "/app/ProgressDemo.manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const QByteArray resource = ReadAll(c.resource);
        ASSERT_FALSE(resource.isEmpty());
        EXPECT_EQ(resource, ReadAll(QString::fromStdString(SourceRoot() + c.file)));
    }
    EXPECT_TRUE(ReadAll(":/res/10/TFORM2").isEmpty());
}

// Qt's own icon reader agrees with the picture the generator meant: a
// second, independent reading of the mask and the 4-bit rows.
TEST(Resources, QtReadsTheIconAsDrawn) {
    int argc = 1;
    char name[] = "art_resources_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // image plugins are looked up through the application
    QImage icon;
    ASSERT_TRUE(icon.loadFromData(ReadAll(":/res/14/MAINICON"), "ICO"));
    ASSERT_EQ(icon.width(), 32);
    ASSERT_EQ(icon.height(), 32);
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    // Corners clear, the left part of the bar blue, the right part grey.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {2, 9}, {29, 22}})
        EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << x << "," << y;
    const QRgb done = icon.pixel(6, 18), rest = icon.pixel(24, 18), edge = icon.pixel(15, 9);
    EXPECT_EQ(qAlpha(done), 255);
    EXPECT_GT(qBlue(done), qRed(done));
    EXPECT_EQ(qAlpha(rest), 255);
    EXPECT_TRUE(qRed(rest) == qGreen(rest) && qGreen(rest) == qBlue(rest));
    EXPECT_EQ(edge, qRgba(0, 0, 0, 255)) << "the bar's black outline";
    // Upside down would show: the bar is lighter in its upper half.
    for (int x = 3; x <= 18; ++x)
        EXPECT_GT(qGray(icon.pixel(x, 12)), qGray(icon.pixel(x, 19))) << x;
}

} // namespace
