// A window holding the two widgets as a screen reader reads it through Qt's
// accessibility interfaces: each widget is Qt's own progress bar with its
// value, its range and its text, named as the program names it, with nothing
// nameless around or inside it; a new value is announced on the widget.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include "tests/support/a11y_event_spy.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void ProcessEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class WidgetsAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        Window.setWindowTitle("Downloads");
        auto* layout = new QVBoxLayout(&Window);
        Bar = new KestroProgressWidget;
        Bar->setAccessibleName("Copying");
        Ani = new KestroAniProgressWidget;
        Ani->setAccessibleName("Unpacking");
        Ani->setToolTip("Unpacking the archive");
        // Widths the percentages come out whole on.
        Bar->setFixedWidth(200);
        Ani->setFixedWidth(200);
        layout->addWidget(Bar);
        layout->addWidget(Ani);
        Window.resize(240, 80);
        Window.show();
        ProcessEvents();
        ValueEvents().clear();
    }

    // The window's children as the reader walks them.
    std::vector<QAccessibleInterface*> Children() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window);
        std::vector<QAccessibleInterface*> out;
        for (int i = 0; window && i < window->childCount(); ++i)
            out.push_back(window->child(i));
        return out;
    }

    QWidget Window;
    KestroProgressWidget* Bar = nullptr;
    KestroAniProgressWidget* Ani = nullptr;
};

TEST_F(WidgetsAccessibility, EachWidgetIsOneProgressBarWithItsValue) {
    Bar->setValue(50);
    Ani->setRange(-40, 40);
    Ani->setValue(-20);
    Ani->setFormat("%v of %m");
    const std::vector<QAccessibleInterface*> children = Children();
    ASSERT_EQ(children.size(), 2u);

    struct Case {
        QWidget* Widget;
        const char* Name;
        int Value, Minimum, Maximum;
        const char* ValueText; // Qt reads out the number
        const char* Shown;     // and shows the format
        const char* Description;
    };
    const Case cases[] = {
        {Bar, "Copying", 50, 0, 100, "50", "50%", ""},
        {Ani, "Unpacking", -20, -40, 40, "-20", "-20 of 80", "Unpacking the archive"},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        QAccessibleInterface* bar = children[i];
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->object(), c.Widget);
        EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
        EXPECT_EQ(bar->text(QAccessible::Name), c.Name);
        EXPECT_EQ(bar->text(QAccessible::Value), c.ValueText);
        EXPECT_EQ(static_cast<QProgressBar*>(c.Widget)->text(), c.Shown);
        EXPECT_EQ(bar->text(QAccessible::Description), c.Description);
        // No container around it and no inner window below it.
        EXPECT_EQ(bar->childCount(), 0);
        EXPECT_EQ(bar->parent()->object(), &Window);
        QAccessibleValueInterface* v = bar->valueInterface();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->currentValue(), QVariant(c.Value));
        EXPECT_EQ(v->minimumValue(), QVariant(c.Minimum));
        EXPECT_EQ(v->maximumValue(), QVariant(c.Maximum));
        // Shown, not edited.
        v->setCurrentValue(3);
        EXPECT_EQ(c.Widget->property("value").toInt(), c.Value);
    }
}

TEST_F(WidgetsAccessibility, ANewValueIsAnnouncedOnTheWidget) {
    Bar->setValue(30);
    Ani->setValue(20);
    Bar->setValue(30); // unchanged: nothing to announce
    std::vector<std::pair<QObject*, int>> onWidgets;
    for (const TValueEvent& e : ValueEvents())
        if (e.Object == Bar || e.Object == Ani) onWidgets.emplace_back(e.Object, e.Value.toInt());
    const std::vector<std::pair<QObject*, int>> expected = {{Bar, 30}, {Ani, 20}};
    EXPECT_EQ(onWidgets, expected);
}

TEST_F(WidgetsAccessibility, InsideAGroupBoxTheBarIsTheGroupsChild) {
    QGroupBox box("Backup");
    auto* layout = new QVBoxLayout(&box);
    auto* bar = new KestroProgressWidget;
    bar->setAccessibleName("Backup progress");
    layout->addWidget(bar);
    box.show();
    ProcessEvents();
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->role(), QAccessible::ProgressBar);
    EXPECT_EQ(group->child(0)->object(), bar);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), "Backup progress");
}

// ---- the percentage next to the position where its digits change ----

TEST_F(WidgetsAccessibility, ThePercentageIsTheTruncatedShareOfTheRange) {
    // On 0..300 a percent is 3 steps: a value one off, a range one off or a
    // rounded share reads differently at one of these. The bar shows Qt's
    // text; the reader gets the value itself.
    struct Case {
        int Value;
        const char* Percent;
    };
    const Case cases[] = {
        {0, "0%"},    {1, "0%"},    {2, "0%"},     {3, "1%"},    {5, "1%"},
        {6, "2%"},    {149, "49%"}, {150, "50%"},  {152, "50%"}, {153, "51%"},
        {298, "99%"}, {299, "99%"}, {300, "100%"},
    };
    for (QProgressBar* w : {static_cast<QProgressBar*>(Bar), static_cast<QProgressBar*>(Ani)}) {
        w->setRange(0, 300);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(bar, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w->metaObject()->className()) + " at " +
                         std::to_string(c.Value));
            w->setValue(c.Value);
            EXPECT_EQ(w->text(), c.Percent);
            EXPECT_EQ(bar->text(QAccessible::Value), QString::number(c.Value));
            EXPECT_EQ(bar->valueInterface()->currentValue(), QVariant(c.Value));
            EXPECT_EQ(bar->valueInterface()->maximumValue(), QVariant(300));
        }
    }
}

} // namespace
