// Renders the two bars beside Qt's QProgressBar (Fusion) in the three ways a
// Qt program lays a bar out: left to right, right to left (the layout of an
// Arabic or Hebrew desktop) and vertical, at 40 % and 75 %, into a PNG.
//   QT_QPA_PLATFORM=offscreen gallery OUT.png   (QT_SCALE_FACTOR=2: at scale 2)
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include "tools/artgen/Artwork.h"
#include "tools/artgen/DemoForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStyleFactory>

#include <cstdio>
#include <cstring>
#include <functional>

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

QWidget* QtBar(int Value) {
    auto* bar = new QProgressBar;
    bar->setValue(Value);
    return bar;
}

QWidget* CapsuleBar(int Value) {
    const artgen::BarSettings& s = artgen::kCapsuleBar;
    auto* bar = new KestroProgressWidget;
    bar->setImages(ToPixmap(artgen::CapsuleImages()));
    bar->setMargin(s.Margin);
    bar->setTextXOffset(s.TextXOffset);
    bar->setTextFollowsFill(true);
    bar->setFont(CaptionFont(s));
    bar->setValue(Value);
    return bar;
}

QWidget* StripeBar(int Value) {
    const artgen::BarSettings& s = artgen::kStripeBar;
    auto* bar = new KestroAniProgressWidget;
    bar->setMainBitmap(ToPixmap(artgen::BlueStripeTile()));
    bar->setBackBitmap(ToPixmap(artgen::GreyStripeTile()));
    bar->setForeBitmap(ToPixmap(artgen::FrameOverlay()));
    bar->setMargin(s.Margin);
    bar->setTextXOffset(s.TextXOffset);
    bar->setFont(CaptionFont(s));
    QPalette p = bar->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(p);
    bar->setValue(Value);
    return bar;
}

using MakeBar = std::function<QWidget*(int)>;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery OUT.png\n");
        return 2;
    }
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const struct {
        const char* Name;
        MakeBar Make;
    } kinds[] = {{"QProgressBar (Fusion)", QtBar},
                 {"KestroProgressWidget", CapsuleBar},
                 {"KestroAniProgressWidget", StripeBar}};

    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel("Left to right"), 1, 0);
    grid->addWidget(new QLabel("Right to left"), 2, 0);
    grid->addWidget(new QLabel("Vertical,\ninverted"), 3, 0, Qt::AlignTop);
    int column = 1;
    for (const auto& kind : kinds) {
        grid->addWidget(new QLabel(kind.Name), 0, column);
        QWidget* ltr = kind.Make(40);
        ltr->setMinimumWidth(220);
        grid->addWidget(ltr, 1, column);
        QWidget* rtl = kind.Make(40);
        rtl->setLayoutDirection(Qt::RightToLeft);
        grid->addWidget(rtl, 2, column);
        // Two vertical bars: bottom to top, and inverted (top to bottom).
        auto* pair = new QWidget;
        auto* row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        for (bool inverted : {false, true}) {
            QWidget* w = kind.Make(75);
            auto* bar = static_cast<QProgressBar*>(w);
            bar->setOrientation(Qt::Vertical);
            bar->setInvertedAppearance(inverted);
            bar->setFixedHeight(120);
            row->addWidget(w);
        }
        row->addStretch();
        grid->addWidget(pair, 3, column);
        ++column;
    }
    window.show();
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d device pixels\n", argv[1], shot.width(), shot.height());
    return 0;
}
