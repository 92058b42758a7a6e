// The command line of kestro-skin-sheet: what the sheet is drawn from, and
// where it goes. Parsed by hand because --stripes takes two values, which
// QCommandLineParser cannot express.
#pragma once

#include <QString>
#include <QStringList>

namespace skinsheet {

enum class FillStyle { BitToBit, Stretch };

struct Options {
    QString Picture; // empty: only the striped bar is drawn
    QString Done, Rest, Frame;
    QString Skin; // a built-in skin drawn instead of pictures
    QString Output;
    int Margin = 0; // the bars' own default
    FillStyle Fill = FillStyle::BitToBit;
    bool Help = false;
    bool Version = false;

    bool Stripes() const { return !Done.isEmpty(); }
    bool BuiltIn() const { return !Skin.isEmpty(); }
};

struct ParseResult {
    Options Opts;
    QString Error; // empty when the command line is sound
};

// Arguments after the program's name, with Qt's own options already taken
// out by the application object.
ParseResult ParseArguments(const QStringList& Args);

// The text --help prints: every option, as the manual page lists them.
QString HelpText();

// The reminder of the options that follows a usage error.
QString UsageLine();

} // namespace skinsheet
