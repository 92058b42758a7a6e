/*
 * Draws real progress bar widgets in a grid of states, scales and backgrounds and copies their
 * pixels into one image. LoadInput turns the options into loaded pictures and title lines.
 * MakePlan then builds each bar once to learn its size and records where texts and cells go, and
 * DrawSheet builds the bars again with the same parameters and renders them into those places.
 * Fonts and widgets are used even for the layout, so a QApplication must exist first.
 */
#include "SkinSheet.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressGlobal.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace skinsheet {

namespace {

QString Describe(const Picture& P) {
    return QStringLiteral("%1 (%2 x %3; at scale 2 %4)")
        .arg(QFileInfo(P.Path).fileName())
        .arg(P.One.width())
        .arg(P.One.height())
        .arg(P.TwoPath.isEmpty() ? QStringLiteral("the same file")
                                 : QFileInfo(P.TwoPath).fileName());
}

} // namespace

// Returns an empty string on success, otherwise the first load error. The title lines are added
// only once the pictures have loaded. A built-in skin returns early with no pictures in In, and
// later code tells the two cases apart by whether BuiltIn is empty.
QString LoadInput(const Options& O, SheetInput* In) {
    In->Margin = O.Margin;
    In->Fill = O.Fill;
    if (O.BuiltIn()) {
        In->BuiltIn = O.Skin;
        In->Title << QStringLiteral("kestro-skin-sheet %1, built-in skin \"%2\"")
                         .arg(QString::fromLatin1(kestroProgressVersion()), O.Skin);
        return {};
    }
    // The target is set only on success, so an optional that holds a value holds a checked
    // picture.
    auto load = [&](const QString& Path, PictureRole Role, std::optional<Picture>* To) {
        LoadResult r = LoadPicture(Path, Role, O.Margin);
        if (r.Error.isEmpty()) *To = std::move(r.Pic);
        return r.Error;
    };
    QString error;
    if (!O.Picture.isEmpty()) error = load(O.Picture, PictureRole::Skin, &In->Skin);
    if (error.isEmpty() && O.Stripes()) {
        // Both patterns must load or the whole call fails, so after success Done implies Rest; the
        // title below relies on that.
        error = load(O.Done, PictureRole::Pattern, &In->Done);
        if (error.isEmpty()) error = load(O.Rest, PictureRole::Pattern, &In->Rest);
        if (error.isEmpty() && !O.Frame.isEmpty())
            error = load(O.Frame, PictureRole::Frame, &In->Frame);
    }
    if (!error.isEmpty()) return error;

    In->Title << QStringLiteral("kestro-skin-sheet %1, margin %2")
                     .arg(QString::fromLatin1(kestroProgressVersion()))
                     .arg(O.Margin);
    if (In->Skin) In->Title << QStringLiteral("skin: %1").arg(Describe(*In->Skin));
    if (In->Done)
        In->Title << QStringLiteral("stripes: done %1, rest %2")
                         .arg(Describe(*In->Done), Describe(*In->Rest));
    if (In->Frame) In->Title << QStringLiteral("frame: %1").arg(Describe(*In->Frame));
    return {};
}

// The length in logical pixels shared by both kinds of bar. A skin or frame wider than 210
// stretches it, so a 300 pixel picture gives bars of 300 and is not squeezed. Patterns do not
// count, as they are tiled. The scale-1 widths serve for both scales.
int BarLength(const SheetInput& In) {
    int length = 210;
    if (In.Skin) length = std::max(length, In.Skin->One.width());
    if (In.Frame) length = std::max(length, In.Frame->One.width());
    return length;
}

namespace {

// A bare bar of Kind: the skin's when one is worn.
std::unique_ptr<KestroBarWidget> NewBar(const SheetInput& In, BarKind Kind) {
    std::unique_ptr<KestroBarWidget> bar;
    if (Kind == BarKind::Skinned)
        bar = std::make_unique<KestroProgressWidget>();
    else
        bar = std::make_unique<KestroAniProgressWidget>();
    if (!In.BuiltIn.isEmpty()) bar->setSkin(In.BuiltIn);
    return bar;
}

} // namespace

// A built-in skin brings its own margin, which may differ between the two widgets, so a throwaway
// bar wearing the skin is asked for it.
int KindMargin(const SheetInput& In, BarKind Kind) {
    return In.BuiltIn.isEmpty() ? In.Margin : NewBar(In, Kind)->margin();
}

// The bar's range is 0 to Length, so a value is also a length in pixels. For Length 210 and Margin
// 6, a third is 70 and the caps' overlap 12; a margin of 300 would ask for 600 and is cut to 210.
int StateValue(CellState State, int Length, int Margin) {
    switch (State) {
    case CellState::Empty:
    // Busy needs a value that is valid in the normal range; MakeBar empties the range afterwards.
    case CellState::Busy:
        return 0;
    case CellState::OnePixel:
        return std::min(1, Length);
    case CellState::CapsOverlap:
        // Without a capped picture the margin may exceed the bar; a value
        // outside the range would be refused by QProgressBar.
        return static_cast<int>(std::min<long long>(2LL * Margin, Length));
    case CellState::Full:
        return Length;
    case CellState::Third:
    case CellState::Disabled:
    case CellState::RightToLeft:
    case CellState::Vertical:
        // The states that show a feature other than the value share the plain third, so their
        // cells can be compared with it.
        break;
    }
    return Length / 3;
}

QPalette LightPalette() {
    // Fusion's own light colours, spelled out so that the sheet does not
    // depend on the desktop it is drawn on.
    QPalette p(QColor(239, 239, 239), QColor(239, 239, 239));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(80, 80, 80));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    // Must follow the calls above: setColor without a group sets the disabled colours too and
    // would overwrite these.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

// Builds one finished bar for one cell. It has no parent, so the caller owns it and must delete
// it. For pictures of the user's own, Skinned needs In.Skin, and Striped needs In.Done and
// In.Rest; Kinds lists a bar only when those are there.
QProgressBar* MakeBar(const SheetInput& In, BarKind Kind, CellState State, int Scale,
                      const QPalette& Palette) {
    const int length = BarLength(In);
    // Two is the scale-1 picture again where no @2x file exists, so the scale-2 column then shows
    // that picture enlarged.
    auto pick = [Scale](const Picture& P) { return Scale == 2 ? P.Two : P.One; };
    KestroBarWidget* bar = NewBar(In, Kind).release();
    // With a built-in skin, NewBar has already set the pictures and margin, and nothing here may
    // override them.
    if (In.BuiltIn.isEmpty()) {
        if (auto* b = qobject_cast<KestroProgressWidget*>(bar)) {
            b->setImages(pick(*In.Skin));
            b->setFillStyle(In.Fill == FillStyle::Stretch ? KestroProgressWidget::psStretch
                                                          : KestroProgressWidget::psBitToBit);
        } else if (auto* a = qobject_cast<KestroAniProgressWidget*>(bar)) {
            a->setMainBitmap(pick(*In.Done));
            a->setBackBitmap(pick(*In.Rest));
            if (In.Frame) a->setForeBitmap(pick(*In.Frame));
        }
        // Set before the value and the size hint are worked out, since the caps' overlap value is
        // computed from the bar's margin.
        bar->setMargin(In.Margin);
    }
    bar->setPalette(Palette);
    // The range comes before the value: QProgressBar starts with 0 to 100 and would ignore a value
    // of 210.
    bar->setRange(0, length);
    bar->setValue(StateValue(State, length, bar->margin()));
    switch (State) {
    case CellState::Busy:
        // A range of 0 to 0 is QProgressBar's busy state. It is set after the value, replacing the
        // normal range.
        bar->setRange(0, 0);
        break;
    case CellState::Disabled:
        bar->setEnabled(false);
        break;
    case CellState::RightToLeft:
        bar->setLayoutDirection(Qt::RightToLeft);
        break;
    case CellState::Vertical:
        bar->setOrientation(Qt::Vertical);
        break;
    default:
        break;
    }
    // As thick as a layout would make it, and the sheet's length.
    const QSize hint = bar->sizeHint();
    // The orientation is already set when the hint is asked for. A vertical bar takes its
    // thickness from the hint's width and its length as height.
    bar->resize(State == CellState::Vertical ? QSize(hint.width(), length)
                                             : QSize(length, hint.height()));
    return bar;
}

namespace {

constexpr int kPad = 12;    // around a panel
constexpr int kColGap = 16; // between the label column and the cells' columns
// Left below each heading and row, and once more above each bar's section.
constexpr int kRowGap = 8;

// Length and Margin have to be those the row's bars are made with, or the numbers printed would
// not match the picture. The caps' overlap label shows the value after it was cut to the bar's
// length.
QString StateLabel(CellState State, int Length, int Margin) {
    const int v = StateValue(State, Length, Margin);
    switch (State) {
    case CellState::Empty:
        return QStringLiteral("0");
    case CellState::OnePixel:
        return QStringLiteral("1 px");
    case CellState::Third:
        return QStringLiteral("a third: %1 of %2 px").arg(v).arg(Length);
    case CellState::CapsOverlap:
        return QStringLiteral("caps' overlap: 2 x margin = %1 px").arg(v);
    case CellState::Full:
        return QStringLiteral("full: %1 px").arg(Length);
    case CellState::Busy:
        return QStringLiteral("busy (range 0 to 0)");
    case CellState::Disabled:
        return QStringLiteral("disabled, a third");
    case CellState::RightToLeft:
        return QStringLiteral("right to left, a third");
    case CellState::Vertical:
        return QStringLiteral("vertical, a third");
    }
    return {};
}

QString BarLabel(const SheetInput& In, BarKind Kind) {
    if (!In.BuiltIn.isEmpty())
        return QStringLiteral("%1, skin \"%2\", margin %3")
            .arg(Kind == BarKind::Skinned ? QStringLiteral("KestroProgressWidget")
                                          : QStringLiteral("KestroAniProgressWidget"),
                 In.BuiltIn)
            .arg(KindMargin(In, Kind));
    if (Kind == BarKind::Skinned)
        return QStringLiteral("KestroProgressWidget, fill style %1")
            .arg(In.Fill == FillStyle::Stretch ? QStringLiteral("stretch")
                                               : QStringLiteral("bit-to-bit"));
    return In.Frame ? QStringLiteral("KestroAniProgressWidget, with frame")
                    : QStringLiteral("KestroAniProgressWidget, no frame");
}

// A line of text in sheet coordinates, with the panel's offset already added. Dark picks the text
// colour and does not move it.
struct Text {
    QPoint At; // top left
    QString Str;
    bool Bold;
    bool Dark;
};

// Everything DrawSheet needs besides the input. The sheet is two panels of PanelWidth side by
// side, light on the left, below a title band of TitleHeight that spans both.
struct Plan {
    Layout L;
    std::vector<Text> Texts;
    int PanelWidth = 0;
    int TitleHeight = 0;
};

// The order here is the order of the sections down the sheet. A built-in skin shows both bars,
// although it fills none of the picture fields.
std::vector<BarKind> Kinds(const SheetInput& In) {
    std::vector<BarKind> kinds;
    if (In.Skin || !In.BuiltIn.isEmpty()) kinds.push_back(BarKind::Skinned);
    if ((In.Done && In.Rest) || !In.BuiltIn.isEmpty()) kinds.push_back(BarKind::Striped);
    return kinds;
}

// Works in two passes: the column and panel widths come first, as the dark panel's offset depends
// on them, then each panel is walked from top to bottom to place texts and cells.
Plan MakePlan(const SheetInput& In) {
    Plan plan;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(QApplication::font()), fmBold(bold);
    // The taller of the two fonts, so that bold and plain text share one row height.
    const int line = std::max(fm.height(), fmBold.height());
    const int length = BarLength(In);

    plan.TitleHeight = kPad + static_cast<int>(In.Title.size()) * line;
    // The panel's heading stands in the label column beside "scale 1", so the column must hold it
    // as well as the state labels. "Dark background" stands in for both headings.
    int labelWidth = fmBold.horizontalAdvance(QStringLiteral("Dark background"));
    for (BarKind k : Kinds(In))
        for (CellState s : kStates)
            labelWidth = std::max(labelWidth,
                                  fm.horizontalAdvance(StateLabel(s, length, KindMargin(In, k))));
    // With labels 150 wide and bars of 210, col1 is 12 + 150 + 16 = 178 and col2 is 178 + 210 + 16
    // = 404.
    const int col1 = kPad + labelWidth + kColGap, col2 = col1 + length + kColGap;
    // A section's name spans the row; the panel is at least as wide.
    int sectionWidth = 0;
    for (BarKind k : Kinds(In))
        sectionWidth = std::max(sectionWidth, fmBold.horizontalAdvance(BarLabel(In, k)));
    // Scale-2 cells take twice the length in sheet pixels: 404 + 420 + 12 makes a panel of 836 in
    // the same example.
    plan.PanelWidth = std::max(col2 + 2 * length, kPad + sectionWidth) + kPad;
    for (const QString& t : In.Title) {
        const int w = kPad + fmBold.horizontalAdvance(t) + kPad;
        // A title runs across both panels, so each has to supply half its width, rounded up: 1001
        // pixels need panels of 501.
        plan.PanelWidth = std::max(plan.PanelWidth, (w + 1) / 2);
    }
    for (int i = 0; i < In.Title.size(); ++i)
        plan.Texts.push_back(
            {QPoint(kPad, kPad + static_cast<int>(i) * line), In.Title[i], i == 0, false});

    int height = 0;
    for (const bool dark : {false, true}) {
        const int x0 = dark ? plan.PanelWidth : 0;
        // Both panels start at the same height and go through the same rows, so a state lines up
        // on the light and the dark side.
        int y = plan.TitleHeight + kPad;
        plan.Texts.push_back(
            {QPoint(x0 + kPad, y),
             dark ? QStringLiteral("Dark background") : QStringLiteral("Light background"), true,
             dark});
        plan.Texts.push_back({QPoint(x0 + col1, y), QStringLiteral("scale 1"), true, dark});
        plan.Texts.push_back({QPoint(x0 + col2, y), QStringLiteral("scale 2"), true, dark});
        y += line + kRowGap;
        const QPalette palette = dark ? DarkPalette() : LightPalette();
        for (BarKind kind : Kinds(In)) {
            y += kRowGap;
            plan.Texts.push_back({QPoint(x0 + kPad, y), BarLabel(In, kind), true, dark});
            y += line + kRowGap;
            const int margin = KindMargin(In, kind);
            for (CellState s : kStates) {
                plan.Texts.push_back(
                    {QPoint(x0 + kPad, y), StateLabel(s, length, margin), false, dark});
                // Starting from the text height keeps the label's row tall enough when the bars
                // are thinner than the font.
                int rowHeight = line;
                for (const int scale : {1, 2}) {
                    // Made just to be measured, and deleted at the end of this turn.
                    std::unique_ptr<QProgressBar> bar(MakeBar(In, kind, s, scale, palette));
                    // The place is in sheet pixels: a bar of 210 x 20 takes 420 x 40 at scale 2.
                    const QRect r(QPoint(x0 + (scale == 1 ? col1 : col2), y), bar->size() * scale);
                    plan.L.Cells.push_back({kind, s, scale, dark, r});
                    rowHeight = std::max(rowHeight, r.height());
                }
                y += rowHeight + kRowGap;
            }
        }
        height = std::max(height, y + kPad);
    }
    plan.L.Size = QSize(2 * plan.PanelWidth, height);
    return plan;
}

// The widget's own picture at Scale: rendered into an image of that density.
QImage RenderCell(QProgressBar& Bar, int Scale, const QPalette& Palette) {
    // The image has Scale times the bar's pixels, and the ratio set next lets the widget paint in
    // its own logical coordinates while using the full density.
    QImage image(Bar.size() * Scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale);
    // The panel's colour lies beneath whatever parts of its area the bar leaves unpainted or half
    // transparent.
    image.fill(Palette.color(QPalette::Window));
    {
        // The inner scope ends the painter before the image is changed and returned.
        QPainter painter(&image);
        Bar.render(&painter);
    }
    // Back to 1 so that the sheet's painter copies pixel for pixel; at ratio 2 a 420 pixel image
    // would be drawn 210 wide.
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

// Comes from the same plan DrawSheet uses, so for the same input and application font the
// rectangles are where the cells are drawn. It builds and measures the bars anew on every call.
Layout LayOut(const SheetInput& In) {
    return MakePlan(In).L;
}

QImage DrawSheet(const SheetInput& In) {
    const Plan plan = MakePlan(In);
    QImage sheet(plan.L.Size, QImage::Format_RGB32);
    // QImage is null when the size is empty or the memory cannot be had; the null image is handed
    // back for the caller to test.
    if (sheet.isNull()) return sheet;
    const QPalette light = LightPalette(), dark = DarkPalette();
    // The light colour covers the whole sheet, title band included; the dark panel is then painted
    // over the right half below the band.
    sheet.fill(light.color(QPalette::Window));
    QPainter painter(&sheet);
    painter.fillRect(QRect(plan.PanelWidth, plan.TitleHeight, plan.PanelWidth,
                           plan.L.Size.height() - plan.TitleHeight),
                     dark.color(QPalette::Window));
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const Text& t : plan.Texts) {
        painter.setFont(t.Bold ? bold : QApplication::font());
        painter.setPen((t.Dark ? dark : light).color(QPalette::WindowText));
        const QFontMetrics fm(painter.font());
        // drawText takes the baseline, while At is the top left corner, so the font's ascent is
        // added.
        painter.drawText(t.At + QPoint(0, fm.ascent()), t.Str);
    }
    // The cells as the widgets paint them, pixel for pixel.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Cell& c : plan.L.Cells) {
        const QPalette& palette = c.Dark ? dark : light;
        // Built with the same arguments as in MakePlan, so its size fits the rectangle planned for
        // it. One bar exists at a time.
        std::unique_ptr<QProgressBar> bar(MakeBar(In, c.Bar, c.State, c.Scale, palette));
        painter.drawImage(c.Rect.topLeft(), RenderCell(*bar, c.Scale, palette));
    }
    return sheet;
}

} // namespace skinsheet
