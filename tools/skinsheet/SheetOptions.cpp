/*
 * Turns the arguments into an Options value, or into the message for the first mistake found.
 * ParseArguments walks the list once; its helpers move the shared index past the values they take,
 * so the next turn of the loop starts at the next unread argument. Rules that involve several
 * options are checked after the loop, when their order on the command line no longer matters. The
 * help text is built from the usage line and the skin names the library reports, the same list a
 * --skin value is checked against.
 */
#include "SheetOptions.h"

#include <KestroProgress/KestroBarWidget.h>

#include <QStringView>

namespace skinsheet {

QString UsageLine() {
    return QStringLiteral("usage: kestro-skin-sheet [PICTURE] [--margin N] [--fill-style "
                          "bit-to-bit|stretch]\n"
                          "                         [--stripes DONE REST [--frame FRAME]] "
                          "-o SHEET.png\n"
                          "       kestro-skin-sheet --skin NAME -o SHEET.png");
}

QString HelpText() {
    // The arg() call binds to the raw literal alone, so its %1 takes the skin names before the
    // usage line is put in front. Another percent sign followed by a digit in this text would be
    // read as a place marker too.
    return UsageLine() + QStringLiteral(R"(

Draws a skin's pictures as progress bars in every state a program shows, at
scale 1 and 2, on a light and a dark background, into one PNG sheet.

PICTURE is the picture of KestroProgressWidget: two images of the same size
stacked, the track above and the fill below. With --stripes it may be left
out; then the sheet shows the striped bar alone. A file NAME@2x.EXT beside
NAME.EXT is the picture at scale 2 and must be exactly twice its size; the
scale-2 column uses it where it exists, and the scale-1 file elsewhere.

Options:
  -o, --output FILE        the sheet to write, a PNG (required)
  --margin N               the caps' width in pixels, 0 or more (default 0);
                           every capped picture must be wider than 2 x N
  --fill-style STYLE       how KestroProgressWidget fills: bit-to-bit (the
                           fill uncovered up to the value, the default) or
                           stretch (the whole fill squeezed into the filled
                           part)
  --stripes DONE REST      draw KestroAniProgressWidget too, with the pattern
                           DONE tiled up to the value and REST after it
  --frame FRAME            the picture laid over the striped bar in three
                           slices (only with --stripes)
  --skin NAME              draw one of the library's built-in skins on both
                           bars, with its own pictures and settings, instead
                           of pictures of your own (%1)
  -h, --help               show this text and exit
  --version                show the version of the KestroProgress library and
                           exit

A value may also follow an option's name after "=" (--margin=6). A picture
whose name starts with "-" is given as ./NAME.
Exit status: 0 when the sheet was written, 1 when a picture is unfit or the
sheet cannot be written (with a message saying why), 2 on a usage error.
)")
                             .arg(KestroBarWidget::skinNames().join(QStringLiteral(", ")));
}

namespace {

// The value of the option at Args[I] (after "=" or as the next argument),
// advancing I past what it took; null when there is none.
QString TakeValue(const QStringList& Args, qsizetype& I, QStringView Inline, bool HasInline) {
    if (HasInline) return Inline.toString();
    if (I + 1 >= Args.size()) return QString();
    return Args[++I];
}

} // namespace

// Returns at the first error with Opts filled in as far as parsing got, so Error has to be looked
// at before Opts is used.
ParseResult ParseArguments(const QStringList& Args) {
    ParseResult r;
    Options& o = r.Opts;
    // These record that an option was given, which the values cannot tell: "--margin 0" and
    // "--fill-style bit-to-bit" leave Options just as the defaults do, yet both clash with --skin.
    bool haveOutput = false, haveFill = false, haveMargin = false;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString& arg = Args[i];
        if (arg == QLatin1String("--")) {
            // Everything after it is a picture, even a name starting with "-".
            for (++i; i < Args.size(); ++i) {
                if (!o.Picture.isEmpty()) {
                    r.Error = QStringLiteral("only one PICTURE may be given");
                    return r;
                }
                o.Picture = Args[i];
            }
            // The inner loop has used up the list, so the checks after the outer loop come next.
            break;
        }
        // A lone "-" counts as a picture name, not as an option.
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (!o.Picture.isEmpty()) {
                r.Error =
                    QStringLiteral("only one PICTURE may be given (%1 and %2)").arg(o.Picture, arg);
                return r;
            }
            o.Picture = arg;
            continue;
        }
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // Only long options are split at "=". In "--margin=6" the sign is at index 8, giving the
        // name "--margin" and the value "6". "-o=x" stays whole and ends as an unknown option, as
        // does "--=x", where the sign is at index 2 and no name precedes it.
        const bool hasInline = arg.startsWith(QLatin1String("--")) && eq > 2;
        const QString name = hasInline ? arg.left(eq) : arg;
        // This is a view into arg, which refers to an element of Args, so it stays valid while i
        // moves on.
        const QStringView inlineValue = hasInline ? QStringView(arg).mid(eq + 1) : QStringView();
        // Fetches the current option's value into Out, or sets the error and returns false. It
        // does not mind a leading "-": "--margin -3" takes "-3" as the value, and the range check
        // below turns it down.
        auto value = [&](QString* Out) {
            // Worked out before TakeValue runs, because that call may advance i.
            const bool last = !hasInline && i + 1 >= Args.size();
            *Out = TakeValue(Args, i, inlineValue, hasInline);
            if (last || Out->isEmpty()) {
                r.Error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            return true;
        };
        if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
            // Parsing goes on after --help and --version, so a mistake in a later argument is
            // still reported.
            o.Help = true;
        } else if (name == QLatin1String("--version")) {
            o.Version = true;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            if (!value(&o.Output)) return r;
            haveOutput = true;
        } else if (name == QLatin1String("--margin")) {
            QString text;
            if (!value(&text)) return r;
            bool ok = false;
            const int m = text.toInt(&ok);
            // toInt clears ok for text that is not a number and for one too large for an int, so
            // both get the same message as a negative number.
            if (!ok || m < 0) {
                r.Error = QStringLiteral("--margin takes a whole number of pixels, 0 or more, "
                                         "not \"%1\"")
                              .arg(text);
                return r;
            }
            o.Margin = m;
            haveMargin = true;
        } else if (name == QLatin1String("--fill-style")) {
            QString text;
            if (!value(&text)) return r;
            if (text == QLatin1String("bit-to-bit")) {
                o.Fill = FillStyle::BitToBit;
            } else if (text == QLatin1String("stretch")) {
                o.Fill = FillStyle::Stretch;
            } else {
                r.Error =
                    QStringLiteral("--fill-style is bit-to-bit or stretch, not \"%1\"").arg(text);
                return r;
            }
            haveFill = true;
        } else if (name == QLatin1String("--stripes")) {
            // An option where a pattern should be is a pattern left out.
            auto picture = [&](qsizetype At) {
                // True when the argument at this index exists, is not empty and does not look like
                // an option; a lone "-" passes, as it does for PICTURE. The index is only looked
                // at, so i has not moved when the error is reported.
                return At < Args.size() && !Args[At].isEmpty() &&
                       !(Args[At].startsWith(QLatin1Char('-')) && Args[At].size() > 1);
            };
            // Two values cannot follow one "=", so the inline form is refused outright.
            if (hasInline || !picture(i + 1) || !picture(i + 2)) {
                r.Error = QStringLiteral("--stripes needs two pictures, DONE and REST");
                return r;
            }
            // Done and Rest are set together and neither is empty, which is why Options::Stripes()
            // can test Done alone.
            o.Done = Args[++i];
            o.Rest = Args[++i];
        } else if (name == QLatin1String("--frame")) {
            if (!value(&o.Frame)) return r;
        } else if (name == QLatin1String("--skin")) {
            if (!value(&o.Skin)) return r;
            // The name is checked while parsing, so the message can list the valid skins before
            // anything is drawn.
            const QStringList names = KestroBarWidget::skinNames();
            if (!names.contains(o.Skin)) {
                r.Error = QStringLiteral("--skin: no built-in skin is called \"%1\"; the skins "
                                         "are %2")
                              .arg(o.Skin, names.join(QStringLiteral(", ")));
                return r;
            }
        } else {
            r.Error = QStringLiteral("unknown option %1").arg(name);
            return r;
        }
    }
    // Help and version need no sheet, so a missing -o or an odd mix of options does not matter to
    // them.
    if (o.Help || o.Version) return r;
    // The first matching branch gives the message. The plain --skin case has to come before the
    // picture checks, since it has neither PICTURE nor stripes and would otherwise be told there
    // is nothing to draw.
    if (!haveOutput) {
        r.Error = QStringLiteral("no sheet to write: give -o SHEET.png");
    } else if (o.BuiltIn() && (!o.Picture.isEmpty() || o.Stripes() || !o.Frame.isEmpty() ||
                               haveMargin || haveFill)) {
        r.Error = QStringLiteral("--skin brings its own pictures, margin and fill style: leave "
                                 "out PICTURE, --stripes, --frame, --margin and --fill-style");
    } else if (o.BuiltIn()) {
        // Drawn from the skin alone.
    } else if (!o.Frame.isEmpty() && !o.Stripes()) {
        r.Error = QStringLiteral("--frame goes with --stripes");
    } else if (o.Picture.isEmpty() && !o.Stripes()) {
        r.Error =
            QStringLiteral("nothing to draw: give PICTURE, --stripes DONE REST or --skin NAME");
    } else if (haveFill && o.Picture.isEmpty()) {
        // --margin has no such check, because it also sets the caps of the striped bar's frame.
        r.Error = QStringLiteral("--fill-style is for PICTURE, and none was given");
    }
    return r;
}

} // namespace skinsheet
