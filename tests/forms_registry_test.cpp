// A program that names the framework's and the components' classes only in
// form text still reads them: every unit makes its classes known by itself,
// whether or not anything in the program refers to the unit. This file must
// not include the controls' headers or use their classes in code.
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace vcl;

TEST(ClassesKnownByName, EveryUnitRegistersItsOwnClasses) {
    for (const char* name : {"TComponent", "TControl", "TWinControl", "TCustomControl", "TTimer",
                             "TForm", "TLabel", "TCheckBox", "TComboBox", "TGroupBox", "TTrackBar",
                             "TKestroProgress", "TKestroAniProgress"}) {
        const TClassInfo* info = GetClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
}

TEST(ClassesKnownByName, FormNamingUnreferencedClassesReads) {
    const TClassInfo& formClass = FindClass("TForm");
    std::unique_ptr<TComponent> form(formClass.Create(nullptr));
    ReadComponentText(form.get(), "object Form1: TForm\n"
                                  "  object Label1: TLabel\n    Caption = 'Hi'\n  end\n"
                                  "  object Box1: TGroupBox\n"
                                  "    object Check1: TCheckBox\n    end\n"
                                  "    object Combo1: TComboBox\n    end\n"
                                  "  end\n"
                                  "  object Track1: TTrackBar\n  end\n"
                                  "  object Timer1: TTimer\n  end\n"
                                  "  object Bar1: TKestroProgress\n  end\n"
                                  "  object Bar2: TKestroAniProgress\n  end\n"
                                  "end\n");
    const std::pair<const char*, const char*> expected[] = {
        {"Label1", "TLabel"},        {"Box1", "TGroupBox"},         {"Check1", "TCheckBox"},
        {"Combo1", "TComboBox"},     {"Track1", "TTrackBar"},       {"Timer1", "TTimer"},
        {"Bar1", "TKestroProgress"}, {"Bar2", "TKestroAniProgress"}};
    for (const auto& [name, cls] : expected) {
        TComponent* c = form->FindComponent(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->ClassName(), cls) << name;
    }
}

} // namespace
