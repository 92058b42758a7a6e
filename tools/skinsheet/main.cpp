// kestro-skin-sheet: draws a skin author's pictures as the library's bars in
// every state onto one PNG, so a skin can be judged before a program uses
// it. Run from a terminal or in CI: without a platform chosen it draws
// offscreen, as it never shows a window.
#include "SheetOptions.h"
#include "SheetPictures.h"
#include "SkinSheet.h"

#include <KestroProgress/KestroProgressGlobal.h>

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QStyleFactory>

#include <cstdio>

namespace {

void Print(std::FILE* To, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), To);
}

int UsageError(const QString& Why) {
    Print(stderr, QStringLiteral("kestro-skin-sheet: %1\n%2\n"
                                 "Try 'kestro-skin-sheet --help' for more.\n")
                      .arg(Why, skinsheet::UsageLine()));
    return 2;
}

int Failure(const QString& Why) {
    Print(stderr, QStringLiteral("kestro-skin-sheet: %1\n").arg(Why));
    return 1;
}

QString Describe(const skinsheet::Picture& P) {
    return QStringLiteral("%1 (%2 x %3; at scale 2 %4)")
        .arg(QFileInfo(P.Path).fileName())
        .arg(P.One.width())
        .arg(P.One.height())
        .arg(P.TwoPath.isEmpty() ? QStringLiteral("the same file")
                                 : QFileInfo(P.TwoPath).fileName());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The same look wherever the sheet is drawn: the bars' size hints
    // start from the style's own bar.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const skinsheet::ParseResult parsed = skinsheet::ParseArguments(args);
    const skinsheet::Options& o = parsed.Opts;
    if (!parsed.Error.isEmpty()) return UsageError(parsed.Error);
    if (o.Help) {
        Print(stdout, skinsheet::HelpText());
        return 0;
    }
    if (o.Version) {
        Print(stdout, QStringLiteral("kestro-skin-sheet %1\n")
                          .arg(QString::fromLatin1(kestroProgressVersion())));
        return 0;
    }

    skinsheet::SheetInput in;
    in.Margin = o.Margin;
    in.Fill = o.Fill;
    auto load = [&](const QString& Path, skinsheet::PictureRole Role,
                    std::optional<skinsheet::Picture>* To) {
        skinsheet::LoadResult r = skinsheet::LoadPicture(Path, Role, o.Margin);
        if (!r.Error.isEmpty()) return Failure(r.Error);
        *To = std::move(r.Pic);
        return 0;
    };
    using skinsheet::PictureRole;
    if (!o.Picture.isEmpty())
        if (int rc = load(o.Picture, PictureRole::Skin, &in.Skin)) return rc;
    if (o.Stripes()) {
        if (int rc = load(o.Done, PictureRole::Pattern, &in.Done)) return rc;
        if (int rc = load(o.Rest, PictureRole::Pattern, &in.Rest)) return rc;
        if (!o.Frame.isEmpty())
            if (int rc = load(o.Frame, PictureRole::Frame, &in.Frame)) return rc;
    }

    in.Title << QStringLiteral("kestro-skin-sheet %1, margin %2")
                    .arg(QString::fromLatin1(kestroProgressVersion()))
                    .arg(o.Margin);
    if (in.Skin) in.Title << QStringLiteral("skin: %1").arg(Describe(*in.Skin));
    if (in.Done)
        in.Title << QStringLiteral("stripes: done %1, rest %2")
                        .arg(Describe(*in.Done), Describe(*in.Rest));
    if (in.Frame) in.Title << QStringLiteral("frame: %1").arg(Describe(*in.Frame));

    const QImage sheet = skinsheet::DrawSheet(in);
    if (sheet.isNull()) return Failure(QStringLiteral("the sheet is too large to draw"));
    QImageWriter writer(o.Output, "png");
    if (!writer.write(sheet))
        return Failure(QStringLiteral("cannot write %1: %2").arg(o.Output, writer.errorString()));
    return 0;
}
