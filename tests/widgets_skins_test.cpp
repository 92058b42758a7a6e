// The built-in skins: every one is in the library at 1x and 2x (the 2x
// picture exactly twice the 1x one and drawn with its own detail), the demo's
// looks at 1x are the demo's own artwork, a bar wearing a skin is pixel for
// pixel the bar given the same pictures and settings by hand (as a widget
// and as a delegate's row), names are checked, pictures set by hand take the
// skin off, and the flat skins keep WCAG's contrasts in light and dark
// palettes, at 1x and 2x.
#include "render/BarSkins.h"
#include "tests/support/CaptionContrast.h"
#include "tools/artgen/Artwork.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QMetaEnum>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using pdtest::Contrast;
using pdtest::Luminance;

// Every picture of every skin, with what it is for.
struct Picture {
    // Doubles as trace label and key: the detail test looks for the suffix " back" and the
    // prefixes "flat" and "high" in it, so rewording these labels changes which pictures are let
    // off.
    std::string What;
    // Not owned. It points into the skin that the library's lookup returned, so that skin has to
    // stay in place after AllPictures has returned.
    const kestro::SkinPicture* P;
};

// Walks the library's names and collects four pictures per name, one from the plain bar's skin and
// three from the animated one's. A name missing from either lookup is reported and skipped, so the
// caller's check on the total fails as well.
std::vector<Picture> AllPictures() {
    std::vector<Picture> out;
    for (const QString& name : kestro::SkinNames()) {
        const std::string n = name.toStdString();
        const kestro::ProgressSkin* p = kestro::FindProgressSkin(name);
        const kestro::AniSkin* a = kestro::FindAniSkin(name);
        if (!p || !a) {
            ADD_FAILURE() << n << " not found";
            continue;
        }
        out.push_back({n + " images", &p->Images});
        out.push_back({n + " main", &a->Main});
        out.push_back({n + " back", &a->Back});
        out.push_back({n + " fore", &a->Fore});
    }
    return out;
}

// The 2x picture shrunk by taking every other device pixel: what a
// pixel-doubled 1x picture would give back exactly.
bool PixelDoubled(const QImage& At2x) {
    // Clearing the lowest bit of x and y gives the top left pixel of the 2x2 block: (5, 3) is
    // compared with (4, 2). One differing pixel is enough for false; an image of a single colour
    // gives true.
    for (int y = 0; y < At2x.height(); ++y)
        for (int x = 0; x < At2x.width(); ++x)
            if (At2x.pixel(x, y) != At2x.pixel(x & ~1, y & ~1)) return false;
    return true;
}

TEST(BuiltInSkins, TheNamesAreLowerCaseAndInTheEnumerationsOrder) {
    const QStringList names = KestroBarWidget::skinNames();
    EXPECT_EQ(names, (QStringList{"capsule", "slim", "flat-light", "flat-dark", "high-contrast"}));
    const QMetaEnum e = QMetaEnum::fromType<KestroBarWidget::BuiltInSkin>();
    // The enumeration has one key more than there are names, because NoSkin comes first and has no
    // entry in the list. The loop below indexes keys by i + 1, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(e.keyCount(), names.size() + 1);
    EXPECT_STREQ(e.key(0), "NoSkin");
    for (int i = 0; i < names.size(); ++i) {
        // "flat-light" is FlatLight.
        QString key;
        // Each part between hyphens gets a capital and the hyphens go: "high-contrast" becomes
        // "high" and "contrast", then HighContrast.
        for (const QString& part : names[i].split('-'))
            key += part.left(1).toUpper() + part.mid(1);
        EXPECT_EQ(QString::fromLatin1(e.key(i + 1)), key);
        // The values have to run 1, 2, 3 and on in the order of the names, so a name's position
        // plus one is its enumeration value.
        EXPECT_EQ(e.value(i + 1), i + 1);
    }
}

TEST(BuiltInSkins, EveryPictureIsThereAt1xAnd2xExactlyTwiceAsLargeWithItsOwnDetail) {
    const std::vector<Picture> pictures = AllPictures();
    // Four pictures for each of five skins, 20 in all. Without this an empty or short list would
    // let the loop below pass while checking less.
    ASSERT_EQ(pictures.size(), 4u * 5u);
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.What);
        // A null picture ends the test at once, as the sizes and pixel comparisons after it would
        // mean nothing.
        ASSERT_FALSE(p.P->At1x.isNull());
        ASSERT_FALSE(p.P->At2x.isNull());
        EXPECT_EQ(p.P->At2x.size(), 2 * p.P->At1x.size());
        EXPECT_EQ(p.P->At1x.devicePixelRatio(), 1.0);
        EXPECT_EQ(p.P->At2x.devicePixelRatio(), 2.0);
        EXPECT_EQ(p.P->LogicalSize(), p.P->At1x.size());
        EXPECT_EQ(p.P->At2x.deviceIndependentSize().toSize(), p.P->LogicalSize());
        // The flat skins' rest pattern is one colour, with nothing finer to
        // show; every other picture has detail of its own at 2x.
        const bool plain = p.What.ends_with(" back") &&
                           (p.What.rfind("flat", 0) == 0 || p.What.rfind("high", 0) == 0);
        // Only a difference inside some 2x2 block counts as detail, so a picture of one colour
        // could not pass and has to be left out.
        if (!plain) {
            EXPECT_FALSE(PixelDoubled(p.P->At2x)) << "an enlarged 1x picture";
        }
    }
}

TEST(BuiltInSkins, TheStackedImagesAreTwoHalvesAndTheCapsFitThem) {
    for (const QString& name : kestro::SkinNames()) {
        SCOPED_TRACE(name.toStdString());
        const kestro::ProgressSkin* p = kestro::FindProgressSkin(name);
        const kestro::AniSkin* a = kestro::FindAniSkin(name);
        // The two bars, stacked one above the other, share the height equally; an odd height would
        // leave a row belonging to neither.
        EXPECT_EQ(p->Images.At1x.height() % 2, 0);
        // A cap of Margin pixels is kept at each end, so both must fit side by side: the capsule's
        // margin of 12 needs a picture at least 24 wide.
        EXPECT_LE(2 * p->Margin, p->Images.At1x.width());
        EXPECT_LE(2 * a->Margin, a->Fore.At1x.width());
        // The patterns are as thick as the frame, so each row lands on one.
        EXPECT_EQ(a->Main.At1x.height(), a->Fore.At1x.height());
        EXPECT_EQ(a->Back.At1x.height(), a->Fore.At1x.height());
    }
}

// Brings the generator's raw pixels into the format the skins are compared in. QImage's equality
// looks at the format as well as the pixels, so another format here would fail on identical
// colours.
QImage Premultiplied(const vcl::bmp::Image& Art) {
    QImage image(Art.width, Art.height, QImage::Format_ARGB32_Premultiplied);
    const int bytes = Art.bitsPerPixel / 8;
    for (int y = 0; y < Art.height; ++y)
        for (int x = 0; x < Art.width; ++x) {
            // Rows follow each other without padding, and the cast makes the product a size_t.
            // With a width of 10 and 4 bytes per pixel, pixel (3, 2) starts at byte (2 * 10 + 3) *
            // 4 = 92.
            const std::uint8_t* px = &Art.pixels[(std::size_t(y) * Art.width + x) * bytes];
            // The bytes are in the order blue, green, red, then alpha if there are four;
            // three-byte art is opaque. setPixel stores the value as given in this format, so the
            // art's colours must already be multiplied by their alpha.
            image.setPixel(x, y, qRgba(px[2], px[1], px[0], bytes == 4 ? px[3] : 255));
        }
    return image;
}

TEST(BuiltInSkins, TheDemosLooksAt1xAreTheDemosOwnArtwork) {
    // The skin is held by reference, straight from the library, while the artwork is generated
    // into the table and lives as long as it does.
    const struct {
        const char* What;
        const kestro::SkinPicture& Skin;
        vcl::bmp::Image Art;
    } cases[] = {
        {"capsule", kestro::FindProgressSkin("capsule")->Images, artgen::CapsuleImages()},
        {"slim", kestro::FindProgressSkin("slim")->Images, artgen::SlimBarImages()},
        {"stripes main", kestro::FindAniSkin("capsule")->Main, artgen::BlueStripeTile()},
        {"stripes back", kestro::FindAniSkin("capsule")->Back, artgen::GreyStripeTile()},
        {"stripes fore", kestro::FindAniSkin("slim")->Fore, artgen::FrameOverlay()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Skin.At1x, Premultiplied(c.Art));
    }
    // The demo's margins and fill styles come with them.
    EXPECT_EQ(kestro::FindProgressSkin("capsule")->Margin, 12);
    EXPECT_EQ(kestro::FindProgressSkin("capsule")->FillStyle, KestroProgressWidget::psBitToBit);
    EXPECT_EQ(kestro::FindProgressSkin("slim")->Margin, 4);
    EXPECT_EQ(kestro::FindProgressSkin("slim")->FillStyle, KestroProgressWidget::psStretch);
    EXPECT_EQ(kestro::FindAniSkin("capsule")->Margin, 5);
}

// ---- wearing a skin ------------------------------------------------------

QImage Shot(QWidget& W, qreal Scale) {
    // The image is sized in device pixels: a 160 by 18 widget at scale 2 gives 320 by 36. The
    // ratio set next lets the widget go on painting in its logical coordinates, and tells it how
    // dense the target is.
    QImage image(W.size() * Scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(Scale);
    // A new QImage's memory is uninitialised. With a fixed colour underneath, a spot the widget
    // leaves unpainted is equal in two shots instead of random, and stands out when looked at.
    image.fill(Qt::magenta);
    W.render(&image);
    return image;
}

// The same bar given the skin's pictures for Scale and its settings by hand:
// at 2x the 2x picture, as a pixmap of devicePixelRatio 2.
std::unique_ptr<KestroBarWidget> ByHand(const QString& Name, bool Ani, qreal Scale = 1.0) {
    // The pixmap keeps the image's devicePixelRatio, so the 2x picture has the same logical size
    // as the 1x one and the bar's size hint does not change with Scale.
    auto pick = [Scale](const kestro::SkinPicture& P) {
        return QPixmap::fromImage(Scale > 1 ? P.At2x : P.At1x);
    };
    if (Ani) {
        const kestro::AniSkin* s = kestro::FindAniSkin(Name);
        auto w = std::make_unique<KestroAniProgressWidget>();
        w->setMainBitmap(pick(s->Main));
        w->setBackBitmap(pick(s->Back));
        w->setForeBitmap(pick(s->Fore));
        w->setMargin(s->Margin);
        return w;
    }
    const kestro::ProgressSkin* s = kestro::FindProgressSkin(Name);
    auto w = std::make_unique<KestroProgressWidget>();
    w->setImages(pick(s->Images));
    w->setMargin(s->Margin);
    // Only the plain bar is given a fill style; the animated skin's settings stop at the margin.
    // The cast turns the skin's stored value into the widget's own enumeration.
    w->setFillStyle(static_cast<KestroProgressWidget::FillStyle>(s->FillStyle));
    return w;
}

std::unique_ptr<KestroBarWidget> Wearing(const QString& Name, bool Ani) {
    // Held by the base class, which is where setSkin is declared, so the tests can treat both
    // kinds of bar alike.
    std::unique_ptr<KestroBarWidget> w;
    if (Ani)
        w = std::make_unique<KestroAniProgressWidget>();
    else
        w = std::make_unique<KestroProgressWidget>();
    w->setSkin(Name);
    return w;
}

void Dress(KestroBarWidget& W, int Value) {
    // The height comes from the size hint, which depends on the pictures, so the skin or pictures
    // must be set before this is called. The width equals the range, so one step of the value is
    // one logical pixel of fill: 60 fills 60 of 160.
    W.resize(160, W.sizeHint().height());
    W.setRange(0, 160);
    W.setValue(Value);
}

TEST(WearingASkin, IsThePictureAndSettingsGivenByHandAsAWidgetAndAsADelegatesRow) {
    for (const QString& name : kestro::SkinNames()) {
        for (bool ani : {false, true}) {
            // Counts the values at which the bar at 2x differs from its 1x pictures drawn large.
            // One of the four is enough, since a given value may show only parts that have nothing
            // finer to show.
            int denser = 0;
            for (int value : {0, 7, 60, 160}) {
                SCOPED_TRACE(name.toStdString() + (ani ? " animated bar" : " bar") + " at " +
                             std::to_string(value));
                // One bar is used for both scales and has to choose its picture by the target it
                // paints on. The bar made by hand holds a fixed pixmap, so it is made anew for
                // each scale.
                auto worn = Wearing(name, ani);
                Dress(*worn, value);
                for (qreal scale : {1.0, 2.0}) {
                    auto hand = ByHand(name, ani, scale);
                    EXPECT_EQ(worn->margin(), hand->margin());
                    Dress(*hand, value);
                    EXPECT_EQ(worn->sizeHint(), hand->sizeHint()) << "at scale " << scale;
                    EXPECT_EQ(Shot(*worn, scale), Shot(*hand, scale)) << "at scale " << scale;
                }
                // At 2x the skin's own 2x pictures show, not its 1x ones
                // drawn large.
                auto large = ByHand(name, ani, 1.0);
                Dress(*large, value);
                if (Shot(*worn, 2.0) != Shot(*large, 2.0)) ++denser;
                // The delegate draws the row from the bar wearing the skin.
                KestroProgressDelegate delegate(worn.get());
                QStandardItemModel model(1, 1);
                // The row's value comes from the model, not from the bar, though both hold the
                // same number here.
                model.setData(model.index(0, 0), value);
                // No ratio is set, so the row is a 1x picture and can be compared only with the
                // shot at scale 1.
                QImage row(worn->size(), QImage::Format_RGB32);
                row.fill(Qt::magenta);
                {
                    // The inner block ends the painter before the image is compared.
                    QPainter p(&row);
                    QStyleOptionViewItem option;
                    option.rect = QRect(QPoint(0, 0), worn->size());
                    // A fresh option has no state flags, which would describe a disabled item,
                    // while the widget it is compared with is enabled.
                    option.state = QStyle::State_Enabled;
                    delegate.paint(&p, option, model.index(0, 0));
                }
                EXPECT_EQ(row, Shot(*worn, 1.0));
            }
            EXPECT_GT(denser, 0) << name.toStdString() << (ani ? " animated" : "")
                                 << ": at 2x the bar looks as its 1x pictures drawn large";
        }
    }
}

TEST(WearingASkin, SetsTheMarginAndFillStyleWhichMayBeSetAgainAfterwards) {
    KestroProgressWidget w;
    // The spies are connected before the first setSkin, so their counts cover everything that call
    // announces.
    QSignalSpy margin(&w, &KestroBarWidget::marginChanged);
    QSignalSpy style(&w, &KestroProgressWidget::fillStyleChanged);
    QSignalSpy skin(&w, &KestroBarWidget::skinChanged);
    QSignalSpy builtIn(&w, &KestroBarWidget::builtInSkinChanged);
    w.setSkin("slim");
    EXPECT_EQ(w.skin(), "slim");
    EXPECT_EQ(w.builtInSkin(), KestroBarWidget::Slim);
    EXPECT_EQ(w.margin(), 4);
    EXPECT_EQ(w.fillStyle(), KestroProgressWidget::psStretch);
    EXPECT_EQ(margin.count(), 1);
    EXPECT_EQ(style.count(), 1);
    // Stops the test if there is no signal, as the next line reads the first one's argument.
    ASSERT_EQ(skin.count(), 1);
    EXPECT_EQ(skin.at(0).at(0).toString(), "slim");
    EXPECT_EQ(builtIn.count(), 1);
    EXPECT_TRUE(w.images().isNull()) << "the skin's pictures are not the user's";
    // The same again: nothing to tell.
    w.setSkin("slim");
    EXPECT_EQ(skin.count(), 1);
    // Settings of one's own keep the skin.
    w.setMargin(2);
    EXPECT_EQ(w.skin(), "slim");
    // By the enumeration, the other way round.
    w.setBuiltInSkin(KestroBarWidget::FlatDark);
    EXPECT_EQ(w.skin(), "flat-dark");
    // A skin put on later brings its own margin again: flat-dark's 6 replaces the 2 set by hand
    // above.
    EXPECT_EQ(w.margin(), 6);
    // Off: the palette's skin again, the settings as they are.
    w.resetSkin();
    EXPECT_EQ(w.skin(), "");
    EXPECT_EQ(w.builtInSkin(), KestroBarWidget::NoSkin);
    EXPECT_EQ(w.margin(), 6);
    // A bar that never wore a skin, given the margin and fill style that the other one has left
    // over. Equal shots then show that nothing of the skin's pictures remains.
    KestroProgressWidget plain;
    plain.setMargin(6);
    plain.setFillStyle(KestroProgressWidget::psStretch);
    Dress(w, 50);
    Dress(plain, 50);
    EXPECT_EQ(Shot(w, 1), Shot(plain, 1));
}

TEST(WearingASkin, AnUnknownNameIsRefusedWithAWarningNamingItAndTheKnownNames) {
    // Static because a lambda used as a message handler must convert to a plain function pointer
    // and so cannot capture; it can still reach a static.
    static QString warning;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& M) { warning = M; });
    // The handler is global to the process until it is put back at the end. The checks in these
    // loops are EXPECTs, which carry on after a failure; an ASSERT would return and leave the
    // handler installed.
    for (bool ani : {false, true}) {
        for (const char* start : {"", "flat-light"}) {
            SCOPED_TRACE(std::string(ani ? "animated, " : "") + "from \"" + start + "\"");
            auto w = Wearing(start, ani);
            QSignalSpy skin(w.get(), &KestroBarWidget::skinChanged);
            const int margin = w->margin();
            // Emptied first, so that text left from an earlier round cannot satisfy the checks on
            // the new warning.
            warning.clear();
            // Differs from a known name only in its capitals, which shows that names are matched
            // by case. Starting from flat-light as well shows that a refusal keeps the skin
            // already worn.
            w->setSkin("Flat-Light");
            EXPECT_EQ(w->skin(), start);
            EXPECT_EQ(w->margin(), margin);
            EXPECT_EQ(skin.count(), 0);
            EXPECT_TRUE(warning.contains("\"Flat-Light\"")) << warning.toStdString();
            for (const QString& known : KestroBarWidget::skinNames())
                EXPECT_TRUE(warning.contains(known)) << warning.toStdString();
            // Out of the enumeration's range: refused too.
            w->setBuiltInSkin(static_cast<KestroBarWidget::BuiltInSkin>(99));
            w->setBuiltInSkin(static_cast<KestroBarWidget::BuiltInSkin>(-1));
            EXPECT_EQ(w->skin(), start);
            // Through the property system, as Designer and QML set it.
            EXPECT_TRUE(w->setProperty("skin", "nope"));
            // The property's setProperty returns true although the name is refused: the property
            // exists and took a string. Only reading the skin back tells whether it changed.
            EXPECT_EQ(w->skin(), start);
        }
    }
    qInstallMessageHandler(before);
}

TEST(WearingASkin, PicturesSetByHandTakeTheSkinOffAndASkinEmptiesThem) {
    QPixmap own(10, 20);
    own.fill(Qt::red);
    {
        KestroProgressWidget w;
        w.setSkin("capsule");
        QSignalSpy skin(&w, &KestroBarWidget::skinChanged);
        QSignalSpy builtIn(&w, &KestroBarWidget::builtInSkinChanged);
        w.setImages(own);
        EXPECT_EQ(w.skin(), "");
        EXPECT_EQ(w.builtInSkin(), KestroBarWidget::NoSkin);
        EXPECT_EQ(skin.count(), 1);
        EXPECT_EQ(builtIn.count(), 1);
        // The picture is 20 high and holds two stacked bars, so the bar is 10 high, unless the
        // font needs more.
        EXPECT_EQ(w.sizeHint().height(), std::max(10, w.fontMetrics().height()));
        // And a skin put on again empties the pictures.
        QSignalSpy images(&w, &KestroProgressWidget::imagesChanged);
        w.setSkin("flat-light");
        EXPECT_TRUE(w.images().isNull());
        // Counted from after setImages, so the one signal is the skin emptying the picture set by
        // hand.
        EXPECT_EQ(images.count(), 1);
        EXPECT_EQ(w.sizeHint().height(), std::max(18, w.fontMetrics().height()));
    }
    // Each round starts from a fresh bar and sets one of the three pictures, as any one of them
    // alone has to take the whole skin off.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        KestroAniProgressWidget w;
        w.setSkin("high-contrast");
        QSignalSpy skin(&w, &KestroBarWidget::skinChanged);
        if (which == 0) w.setMainBitmap(own);
        if (which == 1) w.setBackBitmap(own);
        if (which == 2) w.setForeBitmap(own);
        EXPECT_EQ(w.skin(), "");
        EXPECT_EQ(skin.count(), 1);
        // Only the picture set is drawn now, the others are empty.
        KestroAniProgressWidget hand;
        if (which == 0) hand.setMainBitmap(own);
        if (which == 1) hand.setBackBitmap(own);
        if (which == 2) hand.setForeBitmap(own);
        // Taking the skin off leaves its margin in place, so the bar made by hand needs the same
        // one to match.
        hand.setMargin(w.margin());
        Dress(w, 40);
        Dress(hand, 40);
        EXPECT_EQ(Shot(w, 1), Shot(hand, 1));
    }
}

TEST(WearingASkin, APrototypeWearingASkinLendsIt) {
    // The prototype is declared first, so it is destroyed after the bar linked to it.
    KestroProgressWidget proto, linked;
    proto.setSkin("flat-light");
    linked.setPrototype(&proto);
    // The link lends the pictures and the margin; the fill style is the
    // bar's own.
    linked.setFillStyle(proto.fillStyle());
    EXPECT_EQ(linked.margin(), 6);
    EXPECT_EQ(linked.sizeHint(), proto.sizeHint());
    // Both get the same value and range by hand, so the shots compare the looks lent by the link
    // and not the values.
    Dress(proto, 70);
    Dress(linked, 70);
    EXPECT_EQ(Shot(linked, 1), Shot(proto, 1));
    KestroAniProgressWidget aniProto, aniLinked;
    aniProto.setSkin("flat-dark");
    aniLinked.setPrototype(&aniProto);
    Dress(aniProto, 70);
    Dress(aniLinked, 70);
    EXPECT_EQ(Shot(aniLinked, 1), Shot(aniProto, 1));
}

// ---- contrast ------------------------------------------------------------

QPalette Palette(bool Dark) {
    QPalette p;
    const QColor window = Dark ? QColor(45, 45, 48) : QColor(239, 239, 239);
    const QColor text = Dark ? QColor(235, 235, 235) : Qt::black;
    // All three groups get the same colours, so the result does not depend on whether the widget
    // counts as active when it is rendered.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
    }
    return p;
}

TEST(SkinContrast, TheFlatSkinsFillStands3To1FromTheTrackAndTheCaption4_5To1) {
    // Width and range are both 200, so the value is also the fill's edge in logical pixels.
    constexpr int kW = 200;
    for (const char* name : {"flat-light", "flat-dark", "high-contrast"}) {
        for (bool ani : {false, true}) {
            for (bool dark : {false, true}) {
                for (qreal scale : {1.0, 2.0}) {
                    SCOPED_TRACE(std::string(name) + (ani ? ", animated" : "") +
                                 (dark ? ", dark palette" : ", light palette") + ", scale " +
                                 std::to_string(scale));
                    auto w = Wearing(name, ani);
                    w->setPalette(Palette(dark));
                    QFont f("DejaVu Sans");
                    f.setPixelSize(13);
                    f.setBold(true);
                    w->setFont(f);
                    w->resize(kW, 18);
                    w->setRange(0, kW);
                    w->setValue(kW / 2);
                    // The caption is hidden while fill and track are sampled, otherwise its pixels
                    // would be taken for colours of the bar.
                    w->setTextVisible(false);
                    const QImage plain = Shot(*w, scale);
                    // The middle row, caps left out: fill colours, then the
                    // track's.
                    const int mid = plain.height() / 2;
                    // The fill ends at 100, so 150 is well inside the track: device pixel 150 at
                    // scale 1 and 300 at scale 2.
                    const QRgb track = plain.pixel(int(3 * kW / 4 * scale), mid);
                    // The distinct colours from 10 to 90 logical pixels, clear of both the left
                    // cap and the fill's edge. A gradient or stripes give several, and each has to
                    // reach 3 to 1 by itself.
                    std::set<QRgb> fill;
                    for (int x = int(10 * scale); x < int((kW / 2 - 10) * scale); ++x)
                        fill.insert(plain.pixel(x, mid));
                    for (QRgb c : fill)
                        EXPECT_GE(Contrast(c, track), 3.0)
                            << QColor(c).name().toStdString() << " on "
                            << QColor(track).name().toStdString();
                    if (ani) {
                        // The set is not empty, as at least 80 pixels were sampled, so both
                        // iterators can be read. Darkest and lightest by luminance stand for the
                        // two stripes.
                        const auto [lo, hi] =
                            std::minmax_element(fill.begin(), fill.end(), [](QRgb A, QRgb B) {
                                return Luminance(A) < Luminance(B);
                            });
                        EXPECT_GE(Contrast(*lo, *hi), 1.2) << "the stripes told apart";
                    }
                    // Fills of 20, 100 and 180 pixels, so the caption is tried over a short, a
                    // half and a long fill.
                    for (int value : {kW / 10, kW / 2, 9 * kW / 10}) {
                        w->setValue(value);
                        // Off again each round, because the round before left the caption on. The
                        // two shots then differ by the caption alone, which lets its pixels be
                        // told from the bar's.
                        w->setTextVisible(false);
                        const QImage bare = Shot(*w, scale);
                        w->setTextVisible(true);
                        const QImage shot = Shot(*w, scale);
                        // The edge between fill and track is passed in device pixels, as the shots
                        // are: 180 at scale 2 is 360.
                        EXPECT_GE(pdtest::WeakestCaptionContrast(bare, shot, int(value * scale)),
                                  4.5)
                            << "at " << value;
                    }
                }
            }
        }
    }
}

} // namespace
