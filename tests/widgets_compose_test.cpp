// The widgets' pictures as Qt composes them: grabbed, rendered onto a
// transparent picture, inside a graphics scene, under an opacity effect and in
// a translucent window. Each must show what an opaque window shows, opaque
// where the bar is, and blend with what lies under it as a whole.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kW = 120;
constexpr int kH = 20;
const QColor kBackground(12, 34, 56);
const QColor kUnder(40, 200, 120);

// A track that leaves two columns at each end transparent (so the bar's own
// background shows there), and a half-transparent fill.
QPixmap Skin() {
    QImage img(10, 2 * kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(2, 0, 6, kH, QColor(200, 0, 0));
    p.fillRect(0, kH, 10, kH, QColor(0, 80, 0, 128));
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap Pattern(QColor C) {
    QPixmap p(4, kH);
    p.fill(C);
    return p;
}

// A frame whose caps are a translucent dark ring and whose middle is clear.
QPixmap Frame() {
    QImage frame(4, kH, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    for (int y = 0; y < kH; ++y) {
        frame.setPixel(0, y, qPremultiply(qRgba(44, 59, 78, 104)));
        frame.setPixel(3, y, qPremultiply(qRgba(44, 59, 78, 104)));
    }
    return QPixmap::fromImage(frame);
}

QFont CaptionFont(QFont F) {
    F.setPixelSize(14);
    return F;
}

struct Bar {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
};

const Bar kBars[] = {
    {"skinned bar with caption",
     [] {
         auto w = std::make_unique<KestroProgressWidget>();
         w->setImages(Skin());
         w->setMargin(2);
         w->setColor(kBackground);
         w->setFont(CaptionFont(w->font()));
         w->setRange(0, kW); // a value is a column
         w->setValue(70);
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"bar without a picture, shadowed caption",
     [] {
         auto w = std::make_unique<KestroProgressWidget>();
         w->setColor(kBackground);
         w->setTextShadow(true);
         w->setFont(CaptionFont(w->font()));
         w->setRange(0, kW); // a value is a column
         w->setValue(30);
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"animated bar with frame and caption",
     [] {
         auto w = std::make_unique<KestroAniProgressWidget>();
         w->setMainBitmap(Pattern(QColor(0, 0, 220)));
         w->setBackBitmap(Pattern(QColor(230, 230, 230)));
         w->setForeBitmap(Frame());
         w->setMargin(2);
         w->setFont(CaptionFont(w->font()));
         w->setRange(0, kW); // a value is a column
         w->setValue(50);
         return std::unique_ptr<QWidget>(std::move(w));
     }},
};

std::unique_ptr<QWidget> Make(const Bar& B) {
    std::unique_ptr<QWidget> w = B.make();
    w->resize(kW, kH);
    return w;
}

// What an opaque window shows: the widget rendered into an opaque picture
// (which ignores alpha bytes as a screen does).
QImage Screen(QWidget& W) {
    QImage img(W.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    W.render(&img);
    return img;
}

QImage Premultiplied(const QImage& I) {
    return I.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The first pixel of Shot that is not Want (opaque, the same colour), or
// an empty string.
std::string FirstOpaqueMismatch(const QImage& Shot, const QImage& Want) {
    if (Shot.size() != Want.size()) return "size differs";
    const QImage s = Premultiplied(Shot);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const QRgb got = s.pixel(x, y);
            const QRgb want = Want.pixel(x, y) | 0xFF000000u;
            if (got != want)
                return std::to_string(x) + "," + std::to_string(y) + ": got " +
                       QColor::fromRgba(got).name(QColor::HexArgb).toStdString() + " want " +
                       QColor::fromRgba(want).name(QColor::HexArgb).toStdString();
        }
    return {};
}

QImage Transparent(QSize Size) {
    QImage img(Size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

struct Way {
    const char* what;
    std::function<QImage(QWidget&)> compose;
};

const Way kWays[] = {
    {"grab inside a parent",
     [](QWidget& W) {
         QWidget parent;
         W.setParent(&parent);
         QImage img = W.grab().toImage();
         W.setParent(nullptr);
         return img;
     }},
    {"render onto a transparent pixmap",
     [](QWidget& W) {
         QPixmap pm(W.size());
         pm.fill(Qt::transparent);
         W.render(&pm);
         return pm.toImage();
     }},
    {"render onto a transparent image",
     [](QWidget& W) {
         QImage img = Transparent(W.size());
         W.render(&img);
         return img;
     }},
    {"proxy widget in a graphics scene",
     [](QWidget& W) {
         QGraphicsScene scene;
         QGraphicsProxyWidget* proxy = scene.addWidget(&W);
         QImage img = Transparent(W.size());
         {
             QPainter p(&img);
             scene.render(&p, QRectF(0, 0, W.width(), W.height()),
                          QRectF(0, 0, W.width(), W.height()));
         }
         proxy->setWidget(nullptr); // the widget stays the caller's
         return img;
     }},
};

TEST(ComposedPicture, IsOpaqueWithTheScreensColoursEveryWayQtTakesIt) {
    for (const Bar& bar : kBars)
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(bar.what) + ", " + way.what);
            std::unique_ptr<QWidget> w = Make(bar);
            const QImage screen = Screen(*w);
            EXPECT_EQ(FirstOpaqueMismatch(way.compose(*w), screen), "");
        }
}

// A window that leaves its background to the compositor, holding the bar.
TEST(ComposedPicture, InATranslucentWindowIsOpaqueWithTheScreensColours) {
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.what);
        QWidget window;
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(kW, kH);
        std::unique_ptr<QWidget> w = Make(bar);
        const QImage screen = Screen(*w);
        w->setParent(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(FirstOpaqueMismatch(window.grab().toImage(), screen), "");
        // What the window system is handed: the window's back buffer.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(FirstOpaqueMismatch(shown, screen), "");
    }
}

// Over a plain parent of colour kUnder, at opacity 0.5 every pixel of the
// bar is the half blend of the bar and kUnder.
std::string FirstHalfBlendMismatch(const QImage& Shot, const QImage& Bar) {
    const QImage s = Premultiplied(Shot);
    for (int y = 0; y < Bar.height(); ++y)
        for (int x = 0; x < Bar.width(); ++x) {
            const QColor got = QColor::fromRgba(s.pixel(x, y));
            const QColor b(Bar.pixel(x, y));
            const auto off = [](int g, int b, int u) { return std::abs(2 * g - (b + u)) > 2; };
            if (got.alpha() != 255 || off(got.red(), b.red(), kUnder.red()) ||
                off(got.green(), b.green(), kUnder.green()) ||
                off(got.blue(), b.blue(), kUnder.blue()))
                return std::to_string(x) + "," + std::to_string(y) + ": got " +
                       got.name(QColor::HexArgb).toStdString() + " bar " + b.name().toStdString();
        }
    return {};
}

class UnderHalfOpacity : public ::testing::Test {
protected:
    void Place(const Bar& B) {
        Parent = std::make_unique<QWidget>();
        Parent->resize(kW + 10, kH + 10);
        Parent->setAutoFillBackground(true);
        QPalette pal = Parent->palette();
        pal.setColor(QPalette::Window, kUnder);
        Parent->setPalette(pal);
        W = Make(B).release();
        W->setParent(Parent.get()); // which deletes it
        auto* effect = new QGraphicsOpacityEffect(W);
        effect->setOpacity(0.5);
        W->setGraphicsEffect(effect);
    }
    // The widget's own picture, without the effect.
    QImage Plain() {
        W->graphicsEffect()->setEnabled(false);
        QImage img = Screen(*W);
        W->graphicsEffect()->setEnabled(true);
        return img;
    }
    std::unique_ptr<QWidget> Parent;
    QWidget* W = nullptr;
};

TEST_F(UnderHalfOpacity, GrabBlendsTheBarWithWhatIsUnderIt) {
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.what);
        Place(bar);
        const QImage plain = Plain();
        EXPECT_EQ(FirstHalfBlendMismatch(Parent->grab(QRect(0, 0, kW, kH)).toImage(), plain), "");
    }
}

// On screen, after the caption changed: the new picture alone, blended with
// the parent; nothing of the earlier picture shows through.
TEST_F(UnderHalfOpacity, AShownBarRepaintsWithoutTheEarlierPicture) {
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.what);
        Place(bar);
        Parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
        QCoreApplication::processEvents();
        if (auto* b = qobject_cast<QProgressBar*>(W)) b->setValue(kW - 5);
        QTest::qWait(50);
        const QImage plain = Plain();
        QTest::qWait(50);
        const QImage shown = Parent->screen()->grabWindow(Parent->winId()).toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(FirstHalfBlendMismatch(shown.copy(0, 0, kW, kH), plain), "");
    }
}

} // namespace
