// The demo's own form file with the real progress bars: it loads without
// running a handler, and what the writer stores reads back to the same
// objects with the same values.
#include "tests/forms_support.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "tests/support/DemoFormStandIn.h"
#include "tests/support/SourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace vcl;
using formtest::ExpectSameValues;

using testsupport::TDemoForm;

std::string DemoStream() {
    std::ifstream in(testsupport::SourceRoot() / "app" / "Unit1.dfm", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return testsupport::ForStandIn(s.str());
}

TEST(DemoFormStream, LoadsWithoutRunningAHandler) {
    const std::string text = DemoStream();
    // Stops here when no text was found, so a missing file is not mistaken for a reader that sets
    // nothing.
    ASSERT_FALSE(text.empty());
    TDemoForm form(nullptr);
    ReadComponentText(&form, text);
    // Checked before anything is changed from code, so a handler run by the reader would show.
    EXPECT_EQ(form.Handled, 0);
    EXPECT_EQ(form.ComponentCount(), 11);
    ASSERT_NE(form.KestroAniProgress1, nullptr);
    // A bar's parent is its group box, though the form finds and counts it among its own
    // components.
    EXPECT_EQ(form.KestroProgress1->Parent(), form.GroupBox1);
    EXPECT_EQ(form.KestroAniProgress1->Parent(), form.GroupBox2);
    EXPECT_EQ(form.TrackBar1->Position(), 118);
    EXPECT_EQ(form.TrackBar1->Max(), 350);
    EXPECT_EQ(form.KestroProgress1->Position(), 118);
    EXPECT_TRUE(form.CheckBox2->Checked());
    EXPECT_FALSE(form.CheckBox3->Checked());
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 3);
    EXPECT_EQ(form.ComboBox1->Text(), "Position");
    EXPECT_EQ(form.BorderStyle(), bsSingle);
    EXPECT_EQ(form.ClientWidth(), 394);
    EXPECT_EQ(form.ClientHeight(), 217);
    // Listed in the expected tab order, so the array index is the TabOrder each control must have.
    const TWinControl* tabbed[] = {form.TrackBar1, form.CheckBox2, form.GroupBox1, form.ComboBox1,
                                   form.GroupBox2, form.CheckBox1, form.CheckBox3};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tabbed[i]->TabOrder(), i) << tabbed[i]->Name();
    // The bindings are there.
    form.CheckBox3->SetChecked(true);
    // Shows that the zero above came from the reader holding back and not from handlers left
    // unbound.
    EXPECT_EQ(form.Handled, 1);
}

TEST(DemoFormStream, WhatTheWriterStoresReadsBackTheSame) {
    TDemoForm first(nullptr);
    ReadComponentText(&first, DemoStream());
    const std::string written = WriteComponentText(&first);
    TDemoForm second(nullptr);
    ReadComponentText(&second, written);
    // Equal text alone could hide a value the writer leaves out, so the objects themselves are
    // compared as well.
    EXPECT_EQ(WriteComponentText(&second), written);
    ExpectSameValues(&first, &second, "Form1");
    // The loop walks only the first form's components; equal counts rule out extra ones in the
    // second.
    ASSERT_EQ(first.ComponentCount(), second.ComponentCount());
    for (TComponent* c : first.Components()) {
        TComponent* other = second.FindComponent(c->Name());
        ASSERT_NE(other, nullptr) << c->Name();
        ExpectSameValues(c, other, c->Name());
        if (auto* control = dynamic_cast<TControl*>(c)) {
            ASSERT_NE(control->Parent(), nullptr);
            // Compared by name, since each form has its own parent objects and the pointers always
            // differ.
            EXPECT_EQ(control->Parent()->Name(), dynamic_cast<TControl*>(other)->Parent()->Name());
        }
    }
    // The bitmaps travel as Data, byte for byte.
    EXPECT_EQ(first.KestroProgress1->Images()->WriteData(),
              second.KestroProgress1->Images()->WriteData());
}

} // namespace
