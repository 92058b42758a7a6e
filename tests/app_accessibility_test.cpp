// The demo form as a screen reader sees it, offscreen: the accessible tree
// (roles, names, values, value texts) and the value-change events that a
// move of the track bar sends.
#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"
#include "tests/support/a11y_event_spy.h"
#include "tools/artgen/DemoForm.h"

#include <QAccessible>
#include <QApplication>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string RoleName(QAccessible::Role Role) {
    switch (Role) {
    case QAccessible::Window:
        return "window";
    case QAccessible::Grouping:
        return "grouping";
    case QAccessible::ProgressBar:
        return "progress bar";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::ComboBox:
        return "combo box";
    case QAccessible::StaticText:
        return "label";
    case QAccessible::Client:
        return "client";
    default:
        return "role " + std::to_string(int(Role));
    }
}

// One line per node, indented by depth: role, name, and for nodes with a
// value "= value [min..max] 'value text' (description)". What is inside the
// combo box (its list, its items) is Qt's business and left out.
void Dump(QAccessibleInterface* I, int Depth, std::string& Out) {
    Out += std::string(2 * Depth, ' ') + RoleName(I->role()) + " '" +
           I->text(QAccessible::Name).toStdString() + "'";
    if (QAccessibleValueInterface* v = I->valueInterface()) {
        Out += " = " + v->currentValue().toString().toStdString() + " [" +
               v->minimumValue().toString().toStdString() + ".." +
               v->maximumValue().toString().toStdString() + "]";
        if (I->role() != QAccessible::Slider)
            Out += " '" + I->text(QAccessible::Value).toStdString() + "' (" +
                   I->text(QAccessible::Description).toStdString() + ")";
    }
    Out += "\n";
    if (I->role() == QAccessible::ComboBox) return;
    for (int i = 0; i < I->childCount(); ++i)
        Dump(I->child(i), Depth + 1, Out);
}

class DemoAccessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vcl::Application->Initialize(); }

    void SetUp() override {
        Form.reset(new TForm1(nullptr));
        Form->Show();
        QApplication::processEvents();
        ValueEvents().clear();
    }
    void TearDown() override { Form.reset(); }

    std::string Tree() {
        std::string out;
        Dump(QAccessible::queryAccessibleInterface(vcl::QtWidget(Form.get())), 0, out);
        return out;
    }
    QAccessibleInterface* Iface(vcl::TWinControl* Control) {
        return QAccessible::queryAccessibleInterface(vcl::QtWidget(Control));
    }

    std::unique_ptr<TForm1> Form;
};

TEST_F(DemoAccessibility, TreeHasRolesNamesAndValues) {
    // Both bitmap bars sit in the box captioned "TKestroProgress", so both
    // are named by it; the window is a frame named by its caption.
    EXPECT_EQ(Tree(), "window '" + std::string(artgen::kWindowTitle) + R"('
  label 'Text alignment:'
  slider '' = 118 [0..350]
  check box 'ShowText'
  grouping 'TKestroProgress'
    progress bar 'TKestroProgress' = 118 [0..350] '33%' (33%)
    progress bar 'TKestroProgress' = 118 [0..350] '33%' (33%)
  combo box 'Position'
  grouping 'TKestroAniProgress'
    progress bar 'TKestroAniProgress' = 118 [0..350] '33%' (33%)
  check box 'Animated'
  check box 'TextShadow'
)");
}

TEST_F(DemoAccessibility, BarsAreNotFocusable) {
    for (vcl::TWinControl* bar : {static_cast<vcl::TWinControl*>(Form->KestroProgress1),
                                  static_cast<vcl::TWinControl*>(Form->KestroProgress2),
                                  static_cast<vcl::TWinControl*>(Form->KestroAniProgress1)}) {
        SCOPED_TRACE(bar->Name());
        EXPECT_FALSE(Iface(bar)->state().focusable);
    }
    EXPECT_TRUE(Iface(Form->TrackBar1)->state().focusable);
}

TEST_F(DemoAccessibility, HintNamesABar) {
    Form->KestroProgress2->SetHint("Stretched fill");
    EXPECT_EQ(Iface(Form->KestroProgress2)->text(QAccessible::Name), "Stretched fill");
    EXPECT_EQ(Iface(Form->KestroProgress1)->text(QAccessible::Name), "TKestroProgress");
}

TEST_F(DemoAccessibility, ValueTextStaysWhileCaptionsAreHidden) {
    Form->CheckBox2->SetChecked(false);
    ASSERT_FALSE(Form->KestroAniProgress1->ShowText());
    Form->TrackBar1->SetPosition(175);
    for (vcl::TWinControl* bar : {static_cast<vcl::TWinControl*>(Form->KestroProgress1),
                                  static_cast<vcl::TWinControl*>(Form->KestroAniProgress1)}) {
        SCOPED_TRACE(bar->Name());
        EXPECT_EQ(Iface(bar)->text(QAccessible::Value), "50%");
        EXPECT_EQ(Iface(bar)->text(QAccessible::Description), "50%");
    }
}

TEST_F(DemoAccessibility, TrackBarMoveAnnouncesEveryBar) {
    QSlider* slider = qobject_cast<QSlider*>(vcl::QtWidget(Form->TrackBar1));
    ASSERT_NE(slider, nullptr);
    struct Step {
        Qt::Key Key;
        int Value;
        const char* Text;
    };
    for (const Step& s : {Step{Qt::Key_End, 350, "100%"}, Step{Qt::Key_Home, 0, "0%"}}) {
        SCOPED_TRACE(s.Value);
        ValueEvents().clear();
        QTest::keyClick(slider, s.Key);
        // Each bar as the handler sets it, then the slider (Qt announces it
        // after its change signal).
        const std::vector<QObject*> expected = {vcl::QtWidget(Form->KestroProgress1),
                                                vcl::QtWidget(Form->KestroProgress2),
                                                vcl::QtWidget(Form->KestroAniProgress1), slider};
        ASSERT_EQ(ValueEvents().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(ValueEvents()[i].Object, expected[i]) << i;
            EXPECT_EQ(ValueEvents()[i].Value.toInt(), s.Value) << i;
        }
        EXPECT_EQ(Iface(Form->KestroAniProgress1)->valueInterface()->currentValue().toInt(),
                  s.Value);
        EXPECT_EQ(Iface(Form->KestroProgress1)->text(QAccessible::Value), s.Text);
    }
    // Pressing against the end moves nothing and announces nothing.
    ValueEvents().clear();
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_TRUE(ValueEvents().empty());
}

} // namespace
