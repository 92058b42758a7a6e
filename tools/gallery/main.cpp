// One sheet of the bars wherever Qt puts a progress bar: both bars, with
// their pictures and without (the palette's skin), beside Qt's QProgressBar
// and Quick Controls' ProgressBar (Fusion), in every state a program shows
// (values, busy, disabled, right to left, vertical, a rectangle thicker than
// the pictures, a table row with a selection, a style sheet), in a light and
// a dark palette, at scale 1 and at scale 2, into one PNG.
//   QT_QPA_PLATFORM=offscreen gallery OUT.png
// The scale-2 half is drawn by the program itself run again at that scale
// (QT_SCALE_FACTOR=2), as Qt lays out a high-density screen. A cell that
// comes out in one colour (a bar that drew nothing) fails the run.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include "tools/artgen/Artwork.h"
#include "tools/artgen/DemoForm.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QQmlContext>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The artwork's pixels as a picture: 32-bit rows are premultiplied BGRA,
// 24-bit rows BGR, top row first.
QPixmap ToPixmap(const vcl::bmp::Image& Image) {
    QImage out(Image.width, Image.height, QImage::Format_ARGB32_Premultiplied);
    const int bytes = Image.bitsPerPixel / 8;
    for (int y = 0; y < Image.height; ++y) {
        const std::uint8_t* src =
            Image.pixels.data() + static_cast<std::size_t>(y) * Image.width * bytes;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < Image.width; ++x, src += bytes)
            dst[x] =
                bytes == 4 ? qRgba(src[2], src[1], src[0], src[3]) : qRgb(src[2], src[1], src[0]);
    }
    return QPixmap::fromImage(out);
}

QFont CaptionFont(const artgen::BarSettings& Bar) {
    QFont f("Segoe UI");
    f.setPixelSize(-Bar.FontHeight);
    f.setItalic(Bar.FontItalic);
    return f;
}

const char* const kStyleSheet = "QProgressBar { border: 2px solid red; background: yellow;"
                                " color: magenta; } QProgressBar::chunk { background: green; }";

enum class Kind { Qt, Quick, Skinned, SkinnedPlain, Striped, StripedPlain };

const struct {
    Kind K;
    const char* Name;
} kKinds[] = {{Kind::Qt, "QProgressBar"},
              {Kind::Quick, "Quick Controls\nProgressBar"},
              {Kind::Skinned, "KestroProgressWidget"},
              {Kind::SkinnedPlain, "KestroProgressWidget\nwithout pictures"},
              {Kind::Striped, "KestroAniProgressWidget"},
              {Kind::StripedPlain, "KestroAniProgressWidget\nwithout pictures"}};

QProgressBar* MakeBar(Kind K) {
    switch (K) {
    case Kind::Skinned: {
        const artgen::BarSettings& s = artgen::kCapsuleBar;
        auto* bar = new KestroProgressWidget;
        bar->setImages(ToPixmap(artgen::CapsuleImages()));
        bar->setMargin(s.Margin);
        bar->setTextXOffset(s.TextXOffset);
        bar->setTextFollowsFill(true);
        bar->setFont(CaptionFont(s));
        return bar;
    }
    case Kind::SkinnedPlain:
        return new KestroProgressWidget;
    case Kind::Striped: {
        const artgen::BarSettings& s = artgen::kStripeBar;
        auto* bar = new KestroAniProgressWidget;
        bar->setMainBitmap(ToPixmap(artgen::BlueStripeTile()));
        bar->setBackBitmap(ToPixmap(artgen::GreyStripeTile()));
        bar->setForeBitmap(ToPixmap(artgen::FrameOverlay()));
        bar->setMargin(s.Margin);
        bar->setTextXOffset(s.TextXOffset);
        bar->setFont(CaptionFont(s));
        return bar;
    }
    case Kind::StripedPlain:
        return new KestroAniProgressWidget;
    case Kind::Qt:
    case Kind::Quick:
        break;
    }
    return new QProgressBar;
}

// One state of a bar: what a row of the sheet shows.
struct State {
    const char* Name;
    int Value;
    std::function<void(QProgressBar*)> Apply;
    bool Thick = false;
    bool Vertical = false;
};

const std::vector<State>& States() {
    static const std::vector<State> states = {
        {"0 %", 0, nullptr},
        {"40 %", 40, nullptr},
        {"100 %", 100, nullptr},
        {"Busy", 0, [](QProgressBar* b) { b->setRange(0, 0); }},
        {"Disabled, 40 %", 40, [](QProgressBar* b) { b->setEnabled(false); }},
        {"Right to left", 40, [](QProgressBar* b) { b->setLayoutDirection(Qt::RightToLeft); }},
        {"44 px tall", 40, nullptr, true},
        {"Vertical", 75, [](QProgressBar* b) { b->setOrientation(Qt::Vertical); }, false, true},
        {"Style sheet", 40, [](QProgressBar* b) { b->setStyleSheet(kStyleSheet); }},
    };
    return states;
}

// Quick Controls' own bar in the same state, drawn by the software scene
// graph in the application's palette.
QWidget* QuickBar(const State& S) {
    auto* view = new QQuickWidget;
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    view->rootContext()->setContextProperty("barValue", S.Value / 100.0);
    view->rootContext()->setContextProperty("busy", S.Apply && std::strcmp(S.Name, "Busy") == 0);
    view->rootContext()->setContextProperty("barEnabled", std::strcmp(S.Name, "Disabled, 40 %"));
    view->rootContext()->setContextProperty("rtl", std::strcmp(S.Name, "Right to left") == 0);
    // Quick Controls take the palette the application had when they started;
    // each panel hands its own.
    const QPalette pal = QApplication::palette();
    for (auto [name, role] :
         {std::pair{"paletteWindow", QPalette::Window}, std::pair{"paletteBase", QPalette::Base},
          std::pair{"paletteButton", QPalette::Button},
          std::pair{"paletteHighlight", QPalette::Highlight},
          std::pair{"paletteDark", QPalette::Dark}, std::pair{"paletteMid", QPalette::Mid},
          std::pair{"paletteText", QPalette::WindowText}})
        view->rootContext()->setContextProperty(name, pal.color(role));
    view->setClearColor(pal.color(QPalette::Window));
    view->setSource(QUrl("qrc:/gallery/QuickBar.qml"));
    view->setFixedHeight(S.Thick ? 44 : 24);
    return view;
}

QWidget* Cell(Kind K, const State& S) {
    // Quick Controls' bar has no style sheet and does not stand up.
    if (K == Kind::Quick && (std::strcmp(S.Name, "Style sheet") == 0 || S.Vertical))
        return new QLabel("-");
    if (K == Kind::Quick) return QuickBar(S);
    QProgressBar* bar = MakeBar(K);
    bar->setValue(S.Value);
    if (S.Apply) S.Apply(bar);
    if (S.Thick) bar->setFixedHeight(44);
    if (S.Vertical) {
        bar->setFixedHeight(110);
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(bar);
        row->addStretch();
        return holder;
    }
    return bar;
}

// Draws Qt's own bar into a cell the way Qt's documentation shows a progress
// column: the style's item panel, then CE_ProgressBar.
class QtBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &item, painter);
        QStyleOptionProgressBar bar;
        bar.QStyleOption::operator=(option);
        bar.rect = option.rect.adjusted(2, 3, -2, -3);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = index.data().toInt();
        bar.text = QString::number(bar.progress) + "%";
        bar.textVisible = true;
        bar.state |= QStyle::State_Horizontal;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
    }
};

// Two rows of a table, the second selected, drawn through the column's
// delegate: the bar's own for the bars, Qt's style for QProgressBar.
QWidget* TableCell(Kind K, QWidget* Owner) {
    if (K == Kind::Quick) return new QLabel("-");
    auto* model = new QStandardItemModel(2, 1, Owner);
    model->setData(model->index(0, 0), 40);
    model->setData(model->index(1, 0), 75);
    auto* view = new QTableView;
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
    if (K == Kind::Qt) {
        view->setItemDelegate(new QtBarDelegate(view));
    } else {
        QProgressBar* look = MakeBar(K);
        look->setParent(view);
        look->setRange(0, 100);
        look->hide();
        view->setItemDelegate(new KestroProgressDelegate(look, view));
    }
    view->selectRow(1);
    view->setFixedHeight(2 * view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
    return view;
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
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

// One panel: the sheet in one palette, grabbed at the process's scale. Every
// bar cell must hold more than one colour.
QImage Panel(const QPalette& Palette, const char* Title, bool* Blank) {
    QApplication::setPalette(Palette);
    QWidget window;
    window.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&window);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    auto* title = new QLabel(Title);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0);
    std::vector<QWidget*> cells;
    int column = 1;
    for (const auto& kind : kKinds) {
        grid->addWidget(new QLabel(kind.Name), 0, column);
        int row = 1;
        for (const State& s : States()) {
            if (column == 1) grid->addWidget(new QLabel(s.Name), row, 0, Qt::AlignTop);
            QWidget* cell = Cell(kind.K, s);
            cell->setMinimumWidth(170);
            grid->addWidget(cell, row, column);
            cells.push_back(cell);
            ++row;
        }
        if (column == 1) grid->addWidget(new QLabel("Table row,\nselected"), row, 0, Qt::AlignTop);
        QWidget* table = TableCell(kind.K, &window);
        table->setMinimumWidth(170);
        grid->addWidget(table, row, column);
        cells.push_back(table);
        ++column;
    }
    window.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    for (QWidget* cell : cells) {
        if (qobject_cast<QLabel*>(cell)) continue;
        const QImage shot = cell->grab().toImage();
        const QRgb first = shot.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < shot.height() && !varied; ++y)
            for (int x = 0; x < shot.width() && !varied; ++x)
                varied = shot.pixel(x, y) != first;
        if (!varied) {
            *Blank = true;
            std::fprintf(stderr, "gallery: a cell of %s drew nothing\n", Title);
        }
    }
    return window.grab().toImage();
}

// The panels side by side, or one above the other.
QImage Join(const std::vector<QImage>& Parts, bool Across, QColor Gap) {
    int w = 0, h = 0;
    for (const QImage& p : Parts) {
        w = Across ? w + p.width() : std::max(w, p.width());
        h = Across ? std::max(h, p.height()) : h + p.height();
    }
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Gap);
    QPainter painter(&out);
    int at = 0;
    for (QImage p : Parts) {
        p.setDevicePixelRatio(1);
        painter.drawImage(Across ? QPoint(at, 0) : QPoint(0, at), p);
        at += Across ? p.width() : p.height();
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    const bool part = argc == 3 && std::strcmp(argv[1], "--part") == 0;
    if (argc != 2 && !part) {
        std::fprintf(stderr, "usage: gallery OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    Q_INIT_RESOURCE(gallery);
    const QPalette light = QApplication::style()->standardPalette();
    bool blank = false;
    const QImage scaleHere =
        Join({Panel(light, "Light", &blank), Panel(DarkPalette(), "Dark", &blank)}, true, Qt::gray);
    if (blank) return 1;
    if (part) return scaleHere.save(out) ? 0 : 1;

    // The same sheet at scale 2, from this program run again at that scale.
    QTemporaryDir dir;
    const QString twice = dir.filePath("scale2.png");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--part", twice});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "gallery: the scale-2 sheet failed\n");
        return 1;
    }
    const QImage sheet = Join({scaleHere, QImage(twice)}, false, Qt::gray);
    if (!sheet.save(out)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    std::printf("%s: %d x %d pixels\n", argv[argc - 1], sheet.width(), sheet.height());
    return 0;
}
