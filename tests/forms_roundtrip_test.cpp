// What a form stores comes back the same: tab order around labels.
#include "tests/forms_support.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace formtest {
namespace {

// Labels take no keyboard focus and hold no place in the tab order, wherever
// they stand among the controls: the places of the others survive a store
// and a read.
TEST(FormRoundTrip, LabelsHoldNoPlaceInTheTabOrder) {
    const char* const kText = "object Form1: TForm\n"
                              "  object Label1: TLabel\n"
                              "    Caption = 'First'\n"
                              "  end\n"
                              "  object CheckBox1: TCheckBox\n"
                              "    Caption = 'Box'\n"
                              "    TabOrder = 1\n"
                              "  end\n"
                              "  object Label2: TLabel\n"
                              "    Caption = 'Second'\n"
                              "  end\n"
                              "  object CheckBox2: TCheckBox\n"
                              "    Caption = 'Other'\n"
                              "    TabOrder = 0\n"
                              "  end\n"
                              "end\n";
    auto first = std::make_unique<TForm>(nullptr);
    ReadComponentText(first.get(), kText);
    auto* box1 = dynamic_cast<TCheckBox*>(first->FindComponent("CheckBox1"));
    auto* box2 = dynamic_cast<TCheckBox*>(first->FindComponent("CheckBox2"));
    auto* label = dynamic_cast<TLabel*>(first->FindComponent("Label1"));
    ASSERT_TRUE(box1 && box2 && label);
    EXPECT_EQ(box1->TabOrder(), 1);
    EXPECT_EQ(box2->TabOrder(), 0);
    EXPECT_EQ(label->TabOrder(), -1);

    const std::string stored = WriteComponentText(first.get());
    auto second = std::make_unique<TForm>(nullptr);
    ReadComponentText(second.get(), stored);
    EXPECT_EQ(dynamic_cast<TCheckBox*>(second->FindComponent("CheckBox1"))->TabOrder(), 1);
    EXPECT_EQ(dynamic_cast<TCheckBox*>(second->FindComponent("CheckBox2"))->TabOrder(), 0);
    EXPECT_EQ(WriteComponentText(second.get()), stored);

    // Made in code, a label placed between two boxes takes no place either.
    auto made = std::make_unique<TForm>(nullptr);
    auto* a = new TCheckBox(made.get());
    a->SetParent(made.get());
    auto* l = new TLabel(made.get());
    l->SetParent(made.get());
    auto* b = new TCheckBox(made.get());
    b->SetParent(made.get());
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    b->SetTabOrder(5);
    EXPECT_EQ(b->TabOrder(), 1) << "a place past the end is the last place";
}

} // namespace
} // namespace formtest
