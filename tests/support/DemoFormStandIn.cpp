/*
 * Ties the form's control and handler names to members of TDemoForm, so that form text using those
 * names can be loaded into it. ForStandIn registers the class and renames it in the text, so the
 * reader needs the string it returns.
 */
#include "tests/support/DemoFormStandIn.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

namespace testsupport {

const vcl::TClassInfo& TDemoForm::ClassInfo() {
    using F = TDemoForm;
    // Built on the first call and shared afterwards. All five handler names lead to the same
    // method, so Handled tells how many ran, not which.
    static const vcl::TClassInfo info =
        vcl::TClassInfo::Make<F>("TDemoForm", &vcl::TForm::ClassInfo())
            .Field("TrackBar1", &F::TrackBar1)
            .Field("CheckBox2", &F::CheckBox2)
            .Field("GroupBox1", &F::GroupBox1)
            .Field("KestroProgress2", &F::KestroProgress2)
            .Field("KestroProgress1", &F::KestroProgress1)
            .Field("ComboBox1", &F::ComboBox1)
            .Field("Label1", &F::Label1)
            .Field("GroupBox2", &F::GroupBox2)
            .Field("KestroAniProgress1", &F::KestroAniProgress1)
            .Field("CheckBox1", &F::CheckBox1)
            .Field("CheckBox3", &F::CheckBox3)
            .Method("TrackBar1Change", &F::Handler)
            .Method("CheckBox2Click", &F::Handler)
            .Method("ComboBox1Click", &F::Handler)
            .Method("CheckBox1Click", &F::Handler)
            .Method("CheckBox3Click", &F::Handler)
            .Build();
    return info;
}

std::string ForStandIn(std::string FormText) {
    vcl::RegisterClass(TDemoForm::ClassInfo());
    // Only the form's own class: the first "TForm1" is in its header line.
    const std::size_t at = FormText.find("TForm1");
    // Six is the length of "TForm1"; text without it comes back unchanged.
    if (at != std::string::npos) FormText.replace(at, 6, "TDemoForm");
    return FormText;
}

} // namespace testsupport
