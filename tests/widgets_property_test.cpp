// The widgets' properties as a Qt program and the designer see them: every
// property is there with the component's default and a working reset,
// enumerations are Qt enumerations, setters reach the bar (a change repaints
// it), the prototype link clears itself, and the size hint follows the
// pictures.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Tests both widgets largely through their meta-objects. A table of defaults for each widget feeds
// one routine that reads, changes and resets every listed property, with a comparison of its own
// for pixmaps and enumerations. The other tests cover what a table can't: colour inheritance,
// rejected and clamped values, the lifetime of a linked prototype, size hints and repaints. Paint
// events arrive through the event loop, so the repaint test pumps it before and after each change;
// several passes let events posted during one pass be handled in the next.
void ProcessEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Value is what a fresh or reset property reads. Changed has to read back exactly as written, so
// it must be a value the setter stores without adjusting it.
struct Default {
    const char* Name;
    QVariant Value;
    QVariant Changed; // another valid value, to test the reset
};

QPixmap Solid(int W, int H, QColor C) {
    QPixmap p(W, H);
    p.fill(C);
    return p;
}

// A caption font whose line fits in the thinnest pictures used here, so that
// the pictures alone decide the thickness (a larger font's line would).
void SmallFont(QWidget& W) {
    QFont f = W.font();
    f.setPixelSize(6);
    W.setFont(f);
    ASSERT_LE(W.fontMetrics().height(), 9);
}

// What both bars share, declared once by their common base.
std::vector<Default> SharedDefaults() {
    return {
        {"animated", false, true},
        // Shadowed text is there whatever the test program's manifest asks.
        {"textShadow", false, true},
        {"textShadowColor", QColor(255, 255, 255), QColor(10, 20, 30)},
        {"textFollowsFill", false, true},
        {"textXOffset", 0, 7},
        {"margin", 0, 3},
    };
}

// The skin, shared too, comes last: putting one on sets other properties,
// which stay when it comes off.
void AddSkinDefaults(std::vector<Default>& Table) {
    Table.push_back({"skin", QString(), QStringLiteral("flat-dark")});
    Table.push_back({"builtInSkin", QVariant::fromValue(KestroBarWidget::NoSkin),
                     QVariant::fromValue(KestroBarWidget::Slim)});
}

std::vector<Default> ProgressDefaults() {
    std::vector<Default> t = SharedDefaults();
    t.push_back({"animInterval", 100, 25});
    t.push_back(
        {"images", QVariant::fromValue(QPixmap()), QVariant::fromValue(Solid(8, 4, Qt::red))});
    t.push_back({"fillStyle", QVariant::fromValue(KestroProgressWidget::psBitToBit),
                 QVariant::fromValue(KestroProgressWidget::psStretch)});
    t.push_back({"parentColor", true, false});
    AddSkinDefaults(t);
    return t;
}

std::vector<Default> AniDefaults() {
    std::vector<Default> t = SharedDefaults();
    t.push_back({"animInterval", 10, 40});
    t.push_back(
        {"mainBitmap", QVariant::fromValue(QPixmap()), QVariant::fromValue(Solid(4, 4, Qt::blue))});
    t.push_back(
        {"backBitmap", QVariant::fromValue(QPixmap()), QVariant::fromValue(Solid(4, 4, Qt::gray))});
    t.push_back({"foreBitmap", QVariant::fromValue(QPixmap()),
                 QVariant::fromValue(Solid(9, 9, Qt::white))});
    t.push_back({"roundValue", 0, 6});
    AddSkinDefaults(t);
    return t;
}

// Compares a property value with the expected one, choosing the method by the type of A, the value
// that was read.
bool Same(const QVariant& A, const QVariant& B) {
    if (A.metaType() == QMetaType::fromType<QPixmap>()) {
        const QPixmap a = A.value<QPixmap>(), b = B.value<QPixmap>();
        // Two null pixmaps are equal, a null and a filled one are not. Filled ones are compared as
        // images in one common format, since QPixmap has no equality operator and the storage
        // formats may differ.
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
               b.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // By number, so an enumeration value and an int holding the same number count as equal.
    if (A.metaType().flags() & QMetaType::IsEnumeration) return A.toInt() == B.toInt();
    return A == B;
}

void CheckDefaultsAndResets(QWidget& W, const std::vector<Default>& Table) {
    const QMetaObject* meta = W.metaObject();
    // Every property the bar adds to QProgressBar's is in the table.
    const int first = QProgressBar::staticMetaObject.propertyCount();
    for (int i = first; i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        EXPECT_TRUE(std::any_of(Table.begin(), Table.end(),
                                [&](const Default& d) { return qstrcmp(d.Name, name) == 0; }))
            << name << " has no row";
    }
    for (const Default& d : Table) {
        SCOPED_TRACE(d.Name);
        const int index = meta->indexOfProperty(d.Name);
        ASSERT_GE(index, first);
        const QMetaProperty p = meta->property(index);
        EXPECT_TRUE(p.isWritable());
        EXPECT_TRUE(p.isResettable());
        EXPECT_TRUE(Same(p.read(&W), d.Value)) << p.read(&W).toString().toStdString();
        ASSERT_TRUE(p.write(&W, d.Changed));
        EXPECT_TRUE(Same(p.read(&W), d.Changed));
        ASSERT_TRUE(p.reset(&W));
        EXPECT_TRUE(Same(p.read(&W), d.Value));
    }
}

TEST(WidgetProperties, ProgressHasEveryPropertyWithItsDefaultAndReset) {
    KestroProgressWidget w;
    // Positions are counted in pixels of width, so 100 columns leave room for the table's 33.
    w.resize(100, 20);
    // The 12 common rows plus color make 13, which must equal the number of properties the class
    // itself declares.
    std::vector<Default> table = ProgressDefaults();
    // The background is the parent's (here the application's) window colour.
    table.push_back({"color", w.palette().color(QPalette::Window), QColor(4, 5, 6)});
    CheckDefaultsAndResets(w, table);
}

TEST(WidgetProperties, AniProgressHasEveryPropertyWithItsDefaultAndReset) {
    KestroAniProgressWidget w;
    w.resize(100, 20);
    CheckDefaultsAndResets(w, AniDefaults());
}

TEST(WidgetProperties, EnumerationsAreQtEnumerationsWithTheComponentsNames) {
    struct Case {
        const QMetaObject* Meta;
        const char* Property;
        std::vector<const char*> Keys;
    };
    const std::vector<Case> cases = {
        {&KestroProgressWidget::staticMetaObject, "fillStyle", {"psBitToBit", "psStretch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        const QMetaProperty p = c.Meta->property(c.Meta->indexOfProperty(c.Property));
        ASSERT_TRUE(p.isEnumType());
        const QMetaEnum e = p.enumerator();
        ASSERT_EQ(e.keyCount(), static_cast<int>(c.Keys.size()));
        for (int i = 0; i < e.keyCount(); ++i) {
            EXPECT_STREQ(e.key(i), c.Keys[static_cast<std::size_t>(i)]);
            EXPECT_EQ(e.value(i), i);
        }
    }
}

TEST(WidgetProperties, ColourFollowsTheParentUntilSetAndAgainAfterReset) {
    QWidget parent;
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    parent.setPalette(pal);
    KestroProgressWidget w(&parent);
    EXPECT_TRUE(w.parentColor());
    EXPECT_EQ(w.color(), QColor(10, 200, 30));
    w.setColor(QColor(1, 2, 3));
    EXPECT_FALSE(w.parentColor());
    // The parent changes while the widget has a colour of its own. After the reset the widget must
    // show this new grey, not the green it inherited at first, so the parent's colour can't be one
    // remembered from before.
    pal.setColor(QPalette::Window, QColor(90, 90, 90));
    parent.setPalette(pal);
    EXPECT_EQ(w.color(), QColor(1, 2, 3));
    w.resetColor();
    EXPECT_TRUE(w.parentColor());
    EXPECT_EQ(w.color(), QColor(90, 90, 90));
}

TEST(WidgetProperties, OutOfRangeEnumerationValuesAreIgnored) {
    KestroProgressWidget w;
    w.setFillStyle(KestroProgressWidget::psStretch);
    w.setFillStyle(static_cast<KestroProgressWidget::FillStyle>(7));
    EXPECT_EQ(w.fillStyle(), KestroProgressWidget::psStretch);
    w.setFillStyle(static_cast<KestroProgressWidget::FillStyle>(-1));
    EXPECT_EQ(w.fillStyle(), KestroProgressWidget::psStretch);
}

TEST(WidgetProperties, AnimIntervalBelowOneIsStoredAsOne) {
    KestroProgressWidget a;
    KestroAniProgressWidget b;
    a.setAnimInterval(0);
    b.setAnimInterval(-5);
    EXPECT_EQ(a.animInterval(), 1);
    EXPECT_EQ(b.animInterval(), 1);
}

TEST(WidgetPrototype, LinkIsReadBackAndClearsWhenThePrototypeGoes) {
    // On the heap so that it can be destroyed while the widget linked to it is still alive.
    auto proto = std::make_unique<KestroProgressWidget>();
    KestroProgressWidget w;
    w.setPrototype(proto.get());
    EXPECT_EQ(w.prototype(), proto.get());
    proto.reset();
    EXPECT_EQ(w.prototype(), nullptr);
    w.resize(50, 10);
    w.grab(); // paints without the freed pictures (the sanitizer build watches)

    auto aniProto = std::make_unique<KestroAniProgressWidget>();
    // Set before linking: the linked widget must report 4 and 5 without a setter call of its own.
    aniProto->setMargin(4);
    aniProto->setRoundValue(5);
    KestroAniProgressWidget a;
    a.setPrototype(aniProto.get());
    EXPECT_EQ(a.prototype(), aniProto.get());
    EXPECT_EQ(a.margin(), 4);
    EXPECT_EQ(a.roundValue(), 5);
    aniProto.reset();
    EXPECT_EQ(a.prototype(), nullptr);
    // Clearing a link that is already empty must be accepted.
    a.setPrototype(nullptr);
    EXPECT_EQ(a.prototype(), nullptr);
}

TEST(WidgetSizeHint, FollowsThePictures) {
    KestroProgressWidget p;
    SmallFont(p);
    EXPECT_FALSE(p.sizeHint().isEmpty());
    p.setImages(Solid(300, 24, Qt::red)); // two stacked images of 12 rows
    EXPECT_EQ(p.sizeHint(), QSize(300, 12));
    // The component sizes itself to its images; in a widget the widget's
    // size rules.
    p.resize(150, 30);
    p.setImages(Solid(300, 40, Qt::red));
    EXPECT_EQ(p.size(), QSize(150, 30));

    KestroAniProgressWidget a;
    SmallFont(a);
    EXPECT_FALSE(a.sizeHint().isEmpty());
    a.setForeBitmap(Solid(50, 18, Qt::white));
    EXPECT_EQ(a.sizeHint().height(), 18);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        // The base version returns false, so the paint event still reaches the widget and counting
        // doesn't suppress drawing.
        return QObject::eventFilter(Watched, Event);
    }
};

TEST(WidgetRepaint, APropertyChangeRepaintsTheBar) {
    KestroProgressWidget p;
    KestroAniProgressWidget a;
    for (QWidget* w : {static_cast<QWidget*>(&p), static_cast<QWidget*>(&a)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->resize(100, 20);
        w->show();
        ProcessEvents();
        PaintCounter counter;
        w->installEventFilter(&counter);
        ProcessEvents();
        counter.Paints = 0;
        ASSERT_TRUE(w->setProperty("textFollowsFill", true));
        ProcessEvents();
        EXPECT_GT(counter.Paints, 0);
        counter.Paints = 0;
        ASSERT_TRUE(w->setProperty("value", 40));
        ProcessEvents();
        EXPECT_GT(counter.Paints, 0);
    }
}

// ---- following the parent and the patterns after the widget exists ----

// The colour the bar painted at (X, Y), from the picture's bytes as they
// stand: the colour channels alone, whatever the alpha byte says.
QColor PaintedColour(QWidget& W, int X, int Y) {
    const QImage shot = W.grab().toImage();
    if (shot.format() != QImage::Format_ARGB32_Premultiplied &&
        shot.format() != QImage::Format_RGB32 && shot.format() != QImage::Format_ARGB32)
        return QColor(shot.pixel(X, Y));
    const QRgb px = reinterpret_cast<const QRgb*>(shot.constScanLine(Y))[X];
    return QColor(qRed(px), qGreen(px), qBlue(px));
}

TEST(WidgetParentColor, BackgroundFollowsAParentPaletteChangedLater) {
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    parent.setPalette(pal);
    KestroProgressWidget w(&parent);
    w.setTextVisible(false);
    // Clear pictures: the background alone shows.
    QPixmap clear(8, 20);
    clear.fill(Qt::transparent);
    w.setImages(clear);
    w.resize(40, 10);
    ASSERT_TRUE(w.parentColor());
    ASSERT_EQ(w.color(), QColor(10, 200, 30));
    // The parent changes after the widget was made: the colour and the
    // picture (clear images, so the background alone) follow, and the colour
    // tells (a binding or a designer reading it sees the change).
    QSignalSpy changed(&w, &KestroProgressWidget::colorChanged);
    const QColor later[] = {QColor(90, 60, 30), QColor(1, 2, 250)};
    for (const QColor& c : later) {
        SCOPED_TRACE(c.name().toStdString());
        changed.clear();
        pal.setColor(QPalette::Window, c);
        parent.setPalette(pal);
        EXPECT_TRUE(w.parentColor());
        EXPECT_EQ(w.color(), c);
        EXPECT_EQ(PaintedColour(w, 20, 5), c);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QColor>(), c);
    }
    // Once set, a colour stays through the parent's changes, and nothing
    // tells of a change that did not happen.
    w.setColor(QColor(7, 8, 9));
    changed.clear();
    pal.setColor(QPalette::Window, QColor(200, 200, 200));
    parent.setPalette(pal);
    EXPECT_EQ(w.color(), QColor(7, 8, 9));
    EXPECT_EQ(changed.count(), 0);
}

TEST(WidgetSizeHint, AnimatedBarWithoutAFrameIsAsTallAsItsPatterns) {
    struct Case {
        const char* What;
        int Main, Back, Fore; // heights, 0 for no picture
        int Height;
    };
    const Case cases[] = {
        {"main pattern alone", 14, 0, 0, 14},
        {"back pattern alone", 0, 9, 0, 9},
        {"the taller of the two", 14, 22, 0, 22},
        {"the taller of the two the other way", 25, 6, 0, 25},
        {"a frame decides", 14, 22, 17, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        KestroAniProgressWidget a;
        SmallFont(a);
        if (c.Main) a.setMainBitmap(Solid(4, c.Main, Qt::blue));
        if (c.Back) a.setBackBitmap(Solid(4, c.Back, Qt::gray));
        if (c.Fore) a.setForeBitmap(Solid(6, c.Fore, Qt::white));
        EXPECT_EQ(a.sizeHint().height(), c.Height);
    }
}

} // namespace

namespace {

// A value of the property's type other than Current.
QVariant Other(const QMetaProperty& P, const QVariant& Current) {
    const QMetaType t = P.metaType();
    if (P.isEnumType()) {
        const QMetaEnum e = P.enumerator();
        for (int i = 0; i < e.keyCount(); ++i)
            if (e.value(i) != Current.toInt()) {
                QVariant v(t);
                const int value = e.value(i);
                std::memcpy(v.data(), &value, sizeof value);
                return v;
            }
    }
    if (t == QMetaType::fromType<bool>()) return !Current.toBool();
    if (t == QMetaType::fromType<int>()) return Current.toInt() + 3;
    // A string property is the skin's name: another known one.
    if (t == QMetaType::fromType<QString>())
        return Current.toString().isEmpty() ? QStringLiteral("slim") : QString();
    if (t == QMetaType::fromType<QColor>())
        return QColor(Current.value<QColor>().rgb() ^ 0x00FFFFFF);
    if (t == QMetaType::fromType<QPixmap>()) return QVariant::fromValue(Solid(6, 4, Qt::darkCyan));
    return {};
}

template <class T> class Notifying : public ::testing::Test {};
using Skinned = ::testing::Types<KestroProgressWidget, KestroAniProgressWidget>;
TYPED_TEST_SUITE(Notifying, Skinned);

// Every property the bars add to QProgressBar's: a NOTIFY signal sent once
// per real change, never for a write of the same value, and a setter that is
// a slot, so bindings, animations and the designer's signal editor reach it.
TYPED_TEST(Notifying, EveryPropertyNotifiesOncePerRealChange) {
    TypeParam w;
    w.resize(100, 20);
    const QMetaObject* meta = w.metaObject();
    const int first = QProgressBar::staticMetaObject.propertyCount();
    ASSERT_GT(meta->propertyCount(), first);
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        SCOPED_TRACE(p.name());
        ASSERT_TRUE(p.hasNotifySignal());
        QByteArray setter = "set";
        setter += p.name();
        setter[3] = static_cast<char>(std::toupper(setter[3]));
        bool isSlot = false;
        for (int m = 0; m < meta->methodCount(); ++m)
            if (meta->method(m).name() == setter &&
                meta->method(m).methodType() == QMetaMethod::Slot)
                isSlot = true;
        EXPECT_TRUE(isSlot) << setter.constData() << " is not a slot";

        const QByteArray signature = "2" + p.notifySignal().methodSignature();
        QSignalSpy spy(&w, signature.constData());
        ASSERT_TRUE(spy.isValid());
        auto count = [&] { return static_cast<int>(spy.count()); };
        const QVariant before = p.read(&w);
        const QVariant other = Other(p, before);
        ASSERT_TRUE(other.isValid());
        ASSERT_TRUE(p.write(&w, other));
        EXPECT_EQ(count(), 1) << "one change, one signal";
        ASSERT_TRUE(p.write(&w, p.read(&w)));
        EXPECT_EQ(count(), 1) << "the same value again: no signal";
        ASSERT_TRUE(p.reset(&w));
        EXPECT_EQ(count(), 2) << "the reset changed it back";
        ASSERT_TRUE(p.reset(&w));
        EXPECT_EQ(count(), 2) << "a reset that changes nothing: no signal";
    }
}

} // namespace

namespace {

TEST(WidgetShape, RoundedCornersAreTheWidgetsMaskAndFollowItsSize) {
    KestroAniProgressWidget a;
    a.resize(60, 16);
    a.show();
    ProcessEvents();
    EXPECT_TRUE(a.mask().isEmpty()) << "square without a corner size";
    a.setRoundValue(8);
    QRegion shape = a.mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(59, 15)));
    EXPECT_TRUE(shape.contains(QPoint(30, 8)));
    EXPECT_TRUE(shape.contains(QPoint(30, 0)));
    a.resize(120, 16);
    ProcessEvents();
    shape = a.mask();
    EXPECT_TRUE(shape.contains(QPoint(100, 8))) << "the shape follows the new width";
    EXPECT_FALSE(shape.contains(QPoint(119, 0)));
    a.setRoundValue(0);
    EXPECT_TRUE(a.mask().isEmpty());
}

TEST(WidgetSizeHint, PicturesDecideTheThicknessAcrossEitherOrientation) {
    KestroProgressWidget p;
    SmallFont(p);
    p.setImages(Solid(300, 24, Qt::red)); // two images of 12 rows
    const QSize flat = p.sizeHint();
    EXPECT_EQ(flat.height(), 12);
    p.setOrientation(Qt::Vertical);
    EXPECT_EQ(p.sizeHint(), flat.transposed());
    EXPECT_EQ(p.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

} // namespace
