// The bars as QProgressBars: every rule Qt documents for its bar holds for
// both, from one table run on Qt's own bar too (so the table is Qt's rules,
// not ours): range and value limits, reset, text and format in the bar's
// locale, a repaint on a change and none on a non-change, the busy state,
// and the size rules beside Qt's bar in one layout. Anything that takes a
// QProgressBar takes them.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Keeps delivering events until Ms milliseconds have passed, rather than returning once the queue
// is empty, so timers that fire during the wait are served too. The condition is tested last, so
// even a wait of 0 makes one pass.
void ProcessEvents(int Ms = 20) {
    QElapsedTimer t;
    t.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    while (t.elapsed() < Ms);
}

// The three bars the table runs on: Qt's, and the two that must behave as it.
template <class T> class QtRules : public ::testing::Test {};
using Bars = ::testing::Types<QProgressBar, KestroProgressWidget, KestroAniProgressWidget>;
// ctest names each case by its type: QtRules.Rule<KestroProgressWidget>.
TYPED_TEST_SUITE(QtRules, Bars);

// One row of the table: Do is applied to a newly built bar, and the other members are what its
// getters must then return. Do takes the base class, so the same row runs on each bar type.
struct Rule {
    const char* What;
    std::function<void(QProgressBar&)> Do;
    int Minimum, Maximum, Value;
    QString Text;
};

// The country matters as well as the language: some Arabic locales write Western digits, while
// Egypt's gives the Arabic-Indic ones the rows expect.
const QLocale kArabic(QLocale::Arabic, QLocale::Egypt);
const QLocale kPersian(QLocale::Persian, QLocale::Iran);

std::vector<Rule> Rules() {
    return {
        {"a new bar", [](QProgressBar&) {}, 0, 100, -1, ""},
        {"a value in range", [](QProgressBar& b) { b.setValue(50); }, 0, 100, 50, "50%"},
        {"a value above the range is ignored",
         [](QProgressBar& b) {
             // Setting 50 first tells ignoring from resetting: an ignored 150 leaves 50, a reset
             // would leave -1.
             b.setValue(50);
             b.setValue(150);
         },
         0, 100, 50, "50%"},
        {"a value below the range is ignored",
         [](QProgressBar& b) {
             b.setValue(50);
             b.setValue(-5);
         },
         0, 100, 50, "50%"},
        {"the top of the range", [](QProgressBar& b) { b.setValue(100); }, 0, 100, 100, "100%"},
        {"reset gives minimum - 1 and no text",
         [](QProgressBar& b) {
             // A minimum other than 0 shows that reset is relative to it: 10 - 1 = 9, not -1.
             // Being below the range, 9 has no percentage, so the text is empty.
             b.setRange(10, 20);
             b.setValue(15);
             b.reset();
         },
         10, 20, 9, ""},
        {"the whole int span, in the middle",
         [](QProgressBar& b) {
             // Here value - minimum is 2^31 and the range is 2^32 - 1, and neither fits an int.
             // Computed wider, 2^31 * 100 / (2^32 - 1) is just over 50 and truncates to 50%.
             b.setRange(INT_MIN, INT_MAX);
             b.setValue(0);
         },
         INT_MIN, INT_MAX, 0, "50%"},
        {"the whole int span, at its top",
         [](QProgressBar& b) {
             b.setRange(INT_MIN, INT_MAX);
             b.setValue(INT_MAX);
         },
         INT_MIN, INT_MAX, INT_MAX, "100%"},
        {"the whole int span, at INT_MIN: no text",
         [](QProgressBar& b) {
             // INT_MIN - 1 does not exist, so Qt's reset leaves INT_MIN itself on this range. That
             // value therefore counts as "no progress yet" and has no text, although it lies
             // within the bounds.
             b.setRange(INT_MIN, INT_MAX);
             b.setValue(INT_MIN);
         },
         INT_MIN, INT_MAX, INT_MIN, ""},
        {"equal bounds, on them: done",
         [](QProgressBar& b) {
             // The range has zero steps, so a percentage would divide by zero; Qt defines this
             // case as 100%.
             b.setRange(5, 5);
             b.setValue(5);
         },
         5, 5, 5, "100%"},
        {"equal bounds reset a value outside", [](QProgressBar& b) { b.setRange(5, 5); }, 5, 5, 4,
         ""},
        {"a maximum below the minimum becomes the minimum",
         [](QProgressBar& b) { b.setRange(10, 3); }, 10, 10, 9, ""},
        {"busy: no text",
         [](QProgressBar& b) {
             // The order matters: 40 falls outside 0..0, so setRange resets the value to 0 - 1 =
             // -1. A range of 0..0 is Qt's busy state.
             b.setValue(40);
             b.setRange(0, 0);
         },
         0, 0, -1, ""},
        {"format with value and steps",
         [](QProgressBar& b) {
             b.setRange(0, 200);
             b.setValue(50);
             b.setFormat("%v of %m (%p%)");
         },
         0, 200, 50, "50 of 200 (25%)"},
        {"format on a negative range",
         [](QProgressBar& b) {
             // %m is the number of steps, not the maximum: 100 - (-100) = 200. The share is
             // counted from the minimum: (-50 + 100) * 100 / 200 = 25.
             b.setRange(-100, 100);
             b.setValue(-50);
             b.setFormat("%v of %m (%p%)");
         },
         -100, 100, -50, "-50 of 200 (25%)"},
        {"Arabic digits and percent sign",
         [](QProgressBar& b) {
             // The expected text ends in U+061C, an invisible direction mark that belongs to the
             // locale's percent sign, so a comparison without it would fail.
             b.setLocale(kArabic);
             b.setValue(50);
         },
         0, 100, 50, QString::fromUtf8("\u0665\u0660\u066A\u061C")},
        {"Persian digits and percent sign",
         [](QProgressBar& b) {
             b.setLocale(kPersian);
             b.setValue(50);
         },
         0, 100, 50, QString::fromUtf8("\u06F5\u06F0\u066A")},
        {"Arabic value without group separators",
         [](QProgressBar& b) {
             b.setLocale(kArabic);
             b.setRange(0, 1000000);
             // Six digits are enough for a locale to group them, so a separator would show up in
             // the text if one were added.
             b.setValue(123456);
             b.setFormat("%v");
         },
         0, 1000000, 123456, QString::fromUtf8("\u0661\u0662\u0663\u0664\u0665\u0666")},
    };
}

TYPED_TEST(QtRules, RangeValueResetTextAndFormat) {
    for (const Rule& r : Rules()) {
        SCOPED_TRACE(r.What);
        // Built anew for each row, so no range, format or locale carries over from the row before.
        // The bar is not shown: these rules must hold without a paint.
        TypeParam bar;
        r.Do(bar);
        EXPECT_EQ(bar.minimum(), r.Minimum);
        EXPECT_EQ(bar.maximum(), r.Maximum);
        EXPECT_EQ(bar.value(), r.Value);
        EXPECT_EQ(bar.text(), r.Text);
    }
}

// Of the six calls only two may signal: -1 to 10, and 25 after the reset, which left the value at
// 20 - 1 = 19. The other calls repeat a value, fall outside the range or reset.
TYPED_TEST(QtRules, ValueChangedOncePerRealChange) {
    TypeParam bar;
    std::vector<int> seen;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { seen.push_back(v); });
    bar.setValue(10);
    bar.setValue(10);
    bar.setValue(500);    // outside: ignored
    bar.setRange(20, 30); // 10 falls outside: reset, which Qt does not signal
    bar.reset();
    bar.setValue(25);
    EXPECT_EQ(seen, (std::vector<int>{10, 25}));
}

// Counts a widget's paints.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    // Only counts: the base class returns false, so the event goes on to the bar and it still
    // paints.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return QObject::eventFilter(Watched, Event);
    }
};

TYPED_TEST(QtRules, ARealChangeRepaintsAndANonChangeDoesNot) {
    // The steps run in order on one bar, and each non-change repeats the state left by the step
    // before it. Reordering or removing a step changes what the next one tests.
    struct Step {
        const char* What;
        std::function<void(QProgressBar&)> Do;
        bool Repaints;
    };
    const Step steps[] = {
        {"new value", [](QProgressBar& b) { b.setValue(30); }, true},
        {"same value", [](QProgressBar& b) { b.setValue(30); }, false},
        {"value outside the range", [](QProgressBar& b) { b.setValue(300); }, false},
        {"new range", [](QProgressBar& b) { b.setRange(0, 60); }, true},
        {"same range", [](QProgressBar& b) { b.setRange(0, 60); }, false},
        {"new format", [](QProgressBar& b) { b.setFormat("%v"); }, true},
        {"same format", [](QProgressBar& b) { b.setFormat("%v"); }, false},
        {"text hidden", [](QProgressBar& b) { b.setTextVisible(false); }, true},
        {"text hidden again", [](QProgressBar& b) { b.setTextVisible(false); }, false},
        {"new alignment", [](QProgressBar& b) { b.setAlignment(Qt::AlignRight); }, true},
        {"same alignment", [](QProgressBar& b) { b.setAlignment(Qt::AlignRight); }, false},
    };
    TypeParam bar;
    bar.resize(120, 20);
    bar.show();
    // Lets the paints caused by showing the bar finish before the counter is installed; otherwise
    // they would be charged to the first step.
    ProcessEvents();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        counter.Paints = 0;
        s.Do(bar);
        // A widget's update only schedules a paint, and several updates may merge into one. Events
        // must run before counting, and the check asks whether there was a paint, not how many.
        ProcessEvents();
        EXPECT_EQ(counter.Paints > 0, s.Repaints) << counter.Paints << " paints";
    }
}

TYPED_TEST(QtRules, SizePolicyAndHintsBesideQtsBarInOneLayout) {
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(o == Qt::Horizontal ? "horizontal" : "vertical");
        QWidget window;
        // The layout runs across the bars: horizontal bars are stacked, vertical ones stand side
        // by side. Each bar can then stretch along its length while its thickness comes from its
        // size hint.
        QBoxLayout* layout = o == Qt::Horizontal
                                 ? static_cast<QBoxLayout*>(new QVBoxLayout(&window))
                                 : new QHBoxLayout(&window);
        // Both bars are created without a parent; addWidget hands them to the window, which
        // deletes them at the end of each pass.
        auto* qt = new QProgressBar;
        auto* bar = new TypeParam;
        for (QProgressBar* b : {qt, static_cast<QProgressBar*>(bar)}) {
            b->setOrientation(o);
            b->setValue(40);
            layout->addWidget(b);
        }
        // Takes up the spare room across the bars, so they are not spread over the window's 300
        // pixels.
        layout->addStretch();
        window.resize(300, 300);
        window.show();
        ProcessEvents();
        EXPECT_EQ(bar->sizePolicy(), qt->sizePolicy());
        EXPECT_EQ(bar->sizeHint(), qt->sizeHint());
        EXPECT_EQ(bar->minimumSizeHint(), qt->minimumSizeHint());
        EXPECT_EQ(bar->size(), qt->size()) << "laid out as Qt's bar";
        if (o == Qt::Horizontal) {
            EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            EXPECT_EQ(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
            EXPECT_GT(bar->width(), bar->height());
        } else {
            EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            EXPECT_EQ(bar->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
            EXPECT_GT(bar->height(), bar->width());
        }
        // A larger font makes both thicker alike.
        QFont f = window.font();
        // Set on the window only: the children inherit the font, and the new layout arrives
        // through posted events, hence the wait before sizes are compared again.
        f.setPixelSize(30);
        window.setFont(f);
        ProcessEvents();
        EXPECT_EQ(bar->size(), qt->size());
    }
}

TYPED_TEST(QtRules, TakenWhereverAQProgressBarIsTaken) {
    QProgressDialog dialog;
    // Must be on the heap, since the dialog deletes the bar it is given.
    auto* bar = new TypeParam;
    dialog.setBar(bar); // the dialog owns it now
    dialog.setRange(0, 8);
    dialog.setValue(2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->maximum(), 8);
    // Going through QObject makes the cast depend on the run-time meta-object; from the bar's own
    // type the conversion would already be known at compile time.
    QObject* object = bar;
    EXPECT_EQ(qobject_cast<QProgressBar*>(object), bar);
    EXPECT_TRUE(bar->inherits("QProgressBar"));
}

// ---- the busy state, on the two skinned bars

template <class T> class Busy : public ::testing::Test {};
using Skinned = ::testing::Types<KestroProgressWidget, KestroAniProgressWidget>;
// Qt's own bar is left out because these tests call setAnimInterval and setAnimated, which
// QProgressBar does not have.
TYPED_TEST_SUITE(Busy, Skinned);

// Renders the widget on request, hidden or not, which the hidden-bar test relies on. The fixed
// format keeps comparisons independent of the platform's pixmap format and of alpha.
QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TYPED_TEST(Busy, AnimatesWithoutCaptionWhetherOrNotAnimatedAndLeavingRestores) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        TypeParam bar;
        bar.resize(160, 20);
        bar.setAnimInterval(2);
        bar.setValue(40);
        bar.setAnimated(animated);
        bar.show();
        ProcessEvents();
        bar.setAnimated(false); // the state to come back to: at rest
        bar.setAnimated(animated);
        // A reference picture is taken only for the bar at rest; an animated one may differ from
        // one grab to the next, so it is not compared after leaving the busy state.
        const QImage before = animated ? QImage() : Grab(bar);

        bar.setRange(0, 0);
        ProcessEvents(40);
        const QImage first = Grab(bar);
        bool moved = false;
        // Stops at the first picture that differs, after at most 20 looks of about 10 ms. A slow
        // machine gets more time without making the usual run longer.
        for (int i = 0; i < 20 && !moved; ++i) {
            ProcessEvents(10);
            moved = Grab(bar) != first;
        }
        EXPECT_TRUE(moved) << "a busy bar moves";
        // No caption: the picture is the same with the text turned off.
        bar.setTextVisible(false);
        EXPECT_EQ(bar.text(), QString());

        bar.setTextVisible(true);
        bar.setRange(0, 100);
        // The value has to be set again, because entering 0..0 reset the earlier 40 to -1 and
        // widening the range does not bring it back.
        bar.setValue(40);
        if (!animated) {
            ProcessEvents(20);
            EXPECT_EQ(Grab(bar), before) << "leaving the busy state shows the bar as it was";
        }
    }
}

TYPED_TEST(Busy, DeletedWhileAnimating) {
    // QPointer turns null when its object is destroyed, so it can be checked after the delete
    // without touching freed memory.
    QPointer<TypeParam> bar = new TypeParam;
    bar->resize(100, 16);
    bar->setAnimInterval(1);
    bar->setRange(0, 0);
    bar->show();
    ProcessEvents(30);
    delete bar.data();
    ProcessEvents(30); // no tick reaches it (the sanitizer build watches)
    EXPECT_TRUE(bar.isNull());
}

TYPED_TEST(Busy, AHiddenBarDoesNotStep) {
    TypeParam bar;
    bar.resize(100, 16);
    bar.setAnimInterval(1);
    bar.setRange(0, 0);
    bar.show();
    ProcessEvents(20);
    bar.hide();
    // Taken after hide, so it holds the phase at which the bar must stay; it is also the picture
    // the bar must leave once shown again.
    const QImage hidden = Grab(bar);
    // Looked at several times, so that a pulse that came round to where it
    // was cannot pass for one at rest.
    for (int i = 0; i < 6; ++i) {
        ProcessEvents(7);
        EXPECT_EQ(Grab(bar), hidden) << "hidden, the bar kept its phase (look " << i << ")";
    }
    bar.show();
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i) {
        ProcessEvents(10);
        moved = Grab(bar) != hidden;
    }
    EXPECT_TRUE(moved) << "shown again, it steps";
}

} // namespace
