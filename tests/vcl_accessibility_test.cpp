// What screen readers learn about windowed controls: a control that answers
// role, name and value is described by them; one that does not keeps the
// toolkit's own description; value changes reach listeners. Read through
// Qt's accessibility interfaces, as the desktop bridge reads them.
#include "platform/vcl/Accessibility.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/a11y_event_spy.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// A self-painted gauge that answers the three questions from its fields.
class TGauge : public TCustomControl {
public:
    explicit TGauge(TComponent* Owner) : TCustomControl(Owner) {}

    TAccessibleRole Role = arProgressBar;
    std::string Name;
    bool HasValue = true;
    int Level = 0;

    void SetLevel(int Value) {
        Level = Value;
        AccessibleValueChanged(this);
    }
    TAccessibleRole AccessibleRole() const override { return Role; }
    std::string AccessibleName() const override { return Name; }
    bool AccessibleValue(TAccessibleValue& Value) const override {
        if (!HasValue) return false;
        Value = {Level, -5, 40, std::to_string(Level) + " units"};
        return true;
    }
};

class Accessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallAccessibility(); }

    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetCaption("Gauges");
        Form->SetBounds(0, 0, 300, 200);
        Group = new TGroupBox(Form.get());
        Group->SetParent(Form.get());
        Group->SetCaption("Tank");
        Group->SetBounds(5, 5, 250, 150);
        Gauge = new TGauge(Form.get());
        Gauge->SetParent(Group);
        Gauge->SetBounds(10, 20, 200, 20);
        Gauge->Name = "Fuel";
        ValueEvents().clear();
    }
    void TearDown() override { Form.reset(); }

    static QAccessibleInterface* Iface(TWinControl* Control) {
        return QAccessible::queryAccessibleInterface(vcl::QtWidget(Control));
    }

    std::unique_ptr<TForm> Form;
    TGroupBox* Group = nullptr;
    TGauge* Gauge = nullptr;
};

TEST_F(Accessibility, ControlThatAnswersIsDescribedByItsAnswers) {
    Form->Show();
    QAccessibleInterface* i = Iface(Gauge);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::ProgressBar);
    EXPECT_EQ(i->text(QAccessible::Name), "Fuel");
    EXPECT_EQ(i->text(QAccessible::Value), "0 units");
    EXPECT_EQ(i->text(QAccessible::Description), "0 units");
    QAccessibleValueInterface* v = i->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->currentValue(), QVariant(0));
    EXPECT_EQ(v->minimumValue(), QVariant(-5));
    EXPECT_EQ(v->maximumValue(), QVariant(40));
    // Shown, not edited: a client's write changes nothing.
    v->setCurrentValue(17);
    EXPECT_EQ(Gauge->Level, 0);

    // The answers are asked for every time, never kept from an earlier look.
    Gauge->Level = 12;
    Gauge->Name = "Oil";
    Gauge->Role = arSlider;
    EXPECT_EQ(v->currentValue(), QVariant(12));
    EXPECT_EQ(i->text(QAccessible::Value), "12 units");
    EXPECT_EQ(i->text(QAccessible::Name), "Oil");
    EXPECT_EQ(i->role(), QAccessible::Slider);

    // Without a value there is no value interface, and the description is
    // the toolkit's again (the hint, shown as a tool tip).
    Gauge->HasValue = false;
    EXPECT_EQ(i->valueInterface(), nullptr);
    EXPECT_EQ(i->text(QAccessible::Description), "");
}

TEST_F(Accessibility, EmptyNameFallsBackToTheToolkitsName) {
    Gauge->Name.clear();
    Gauge->SetHint("tool tip");
    Form->Show();
    vcl::QtWidget(Gauge)->setAccessibleName("set on the widget");
    EXPECT_EQ(Iface(Gauge)->text(QAccessible::Name), "set on the widget");
}

TEST_F(Accessibility, FocusableOnlyWhenReachedWithTab) {
    Form->Show();
    EXPECT_FALSE(Iface(Gauge)->state().focusable);
    Gauge->SetTabStop(true);
    EXPECT_TRUE(Iface(Gauge)->state().focusable);
}

TEST_F(Accessibility, ControlThatDoesNotAnswerKeepsTheToolkitsDescription) {
    Gauge->Role = arDefault;
    auto* plain = new TCustomControl(Form.get());
    plain->SetParent(Form.get());
    auto* box = new TCheckBox(Form.get());
    box->SetParent(Group);
    box->SetCaption("Heater");
    Form->Show();
    // Qt's own: an unnamed client area, a check box named by its text, a
    // group box as a grouping named by its title; no value on any of them.
    EXPECT_EQ(Iface(plain)->role(), QAccessible::Client);
    EXPECT_EQ(Iface(plain)->valueInterface(), nullptr);
    EXPECT_EQ(Iface(Gauge)->role(), QAccessible::Client);
    EXPECT_EQ(Iface(Gauge)->valueInterface(), nullptr);
    EXPECT_EQ(Iface(box)->role(), QAccessible::CheckBox);
    EXPECT_EQ(Iface(box)->text(QAccessible::Name), "Heater");
    EXPECT_EQ(Iface(Group)->role(), QAccessible::Grouping);
    EXPECT_EQ(Iface(Group)->text(QAccessible::Name), "Tank");
}

TEST_F(Accessibility, TopLevelFormIsAWindowNamedByItsCaption) {
    Form->Show();
    QAccessibleInterface* i = Iface(Form.get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Window);
    EXPECT_EQ(i->text(QAccessible::Name), "Gauges");
    Form->SetCaption("Gauges 2");
    EXPECT_EQ(i->text(QAccessible::Name), "Gauges 2");
    // The tree below it is the toolkit's: the group, then the gauge in it.
    ASSERT_EQ(i->childCount(), 1);
    EXPECT_EQ(i->child(0)->role(), QAccessible::Grouping);
    ASSERT_EQ(i->child(0)->childCount(), 1);
    EXPECT_EQ(i->child(0)->child(0)->text(QAccessible::Name), "Fuel");
}

TEST_F(Accessibility, NewWindowGetsAFreshDescription) {
    Form->Show();
    ASSERT_EQ(Iface(Gauge)->role(), QAccessible::ProgressBar);
    Gauge->DestroyHandle();
    Gauge->Role = arGrouping;
    Gauge->Handle();
    EXPECT_EQ(Iface(Gauge)->role(), QAccessible::Grouping);
}

TEST_F(Accessibility, ControlGoingWhileItsDescriptionIsCachedIsSafe) {
    Form->Show();
    QPointer<QWidget> widget = vcl::QtWidget(Gauge);
    const QAccessible::Id id = QAccessible::uniqueId(Iface(Gauge));
    delete Gauge;
    Gauge = nullptr;
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(Iface(Group)->childCount(), 0);
}

TEST_F(Accessibility, ValueChangeIsAnnouncedOnlyWithAWindowAndAValue) {
    Gauge->SetLevel(3); // no window yet
    EXPECT_TRUE(ValueEvents().empty());

    Form->Show();
    Gauge->SetLevel(7);
    ASSERT_EQ(ValueEvents().size(), 1u);
    EXPECT_EQ(ValueEvents()[0].Object, vcl::QtWidget(Gauge));
    EXPECT_EQ(ValueEvents()[0].Value, QVariant(7));

    Gauge->HasValue = false;
    Gauge->SetLevel(9);
    EXPECT_EQ(ValueEvents().size(), 1u);

    AccessibleValueChanged(nullptr);
    EXPECT_EQ(ValueEvents().size(), 1u);
}

TEST_F(Accessibility, InstallingAgainKeepsTheFrameworksAnswersInFront) {
    InstallAccessibility();
    InstallAccessibility();
    Form->Show();
    EXPECT_EQ(Iface(Gauge)->role(), QAccessible::ProgressBar);
    EXPECT_EQ(Iface(Form.get())->role(), QAccessible::Window);
}

} // namespace
