// What a form stores comes back the same: tab order around labels.
#include "tests/forms_support.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    // A control that stores no TabOrder holds no place either.
    auto* plain = new TWinControl(made.get());
    plain->SetParent(made.get());
    EXPECT_EQ(plain->TabOrder(), -1);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    b->SetTabOrder(5);
    EXPECT_EQ(b->TabOrder(), 1) << "a place past the end is the last place";
}

// Positions at the ends of the int range are kept as read, and painting the
// form adds them up without overflow (the sanitizer build checks the sums).
TEST(FormRoundTrip, ExtremePositionsAreKeptAndPaintWithoutOverflow) {
    const char* const kText = "object Form1: TForm\n"
                              "  ClientWidth = 8\n"
                              "  ClientHeight = 8\n"
                              "  Color = clRed\n"
                              "  object Far: TCheckBox\n"
                              "    Left = 2147483647\n"
                              "    Top = -2147483648\n"
                              "  end\n"
                              "  object Group: TGroupBox\n"
                              "    Left = 2147483640\n"
                              "    Top = 2147483647\n"
                              "    Width = 2147483647\n"
                              "  end\n"
                              "end\n";
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentText(form.get(), kText);
    auto* far = dynamic_cast<TWinControl*>(form->FindComponent("Far"));
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Left(), 2147483647);
    EXPECT_EQ(far->Top(), -2147483647 - 1);
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(8, 8);
    form->PaintTo(target.Canvas()->Handle(), 0, 0);
    const std::uint8_t* px = target.ScanLine(4) + 4 * 4; // blue, green, red
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255) << "the far controls painted over the form";
    EXPECT_NE(WriteComponentText(form.get()).find("Left = 2147483647"), std::string::npos);
}

} // namespace
} // namespace formtest
