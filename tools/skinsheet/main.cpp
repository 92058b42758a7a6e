// kestro-skin-sheet: draws a skin author's pictures as the library's bars in
// every state onto one PNG, so a skin can be judged before a program uses
// it. Run from a terminal or in CI: without a platform chosen it draws
// offscreen, as it never shows a window.
#include "SheetOptions.h"
#include "SheetPictures.h"
#include "SkinSheet.h"

#include <KestroProgress/KestroProgressGlobal.h>

#include <QApplication>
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
    const QString error = skinsheet::LoadInput(o, &in);
    if (!error.isEmpty()) return Failure(error);
    const QImage sheet = skinsheet::DrawSheet(in);
    if (sheet.isNull()) return Failure(QStringLiteral("the sheet is too large to draw"));
    QImageWriter writer(o.Output, "png");
    if (!writer.write(sheet))
        return Failure(QStringLiteral("cannot write %1: %2").arg(o.Output, writer.errorString()));
    return 0;
}
