// A stand-in for the demo program's form class, for tests that load the
// demo's form text without the program: the same published controls and
// handlers by name, each handler only counting that it ran.
#pragma once

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace testsupport {

class TDemoForm : public vcl::TForm {
public:
    VCL_CLASSINFO()
    explicit TDemoForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

    vcl::TTrackBar* TrackBar1 = nullptr;
    vcl::TCheckBox* CheckBox2 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    TKestroProgress* KestroProgress2 = nullptr;
    TKestroProgress* KestroProgress1 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    TKestroAniProgress* KestroAniProgress1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;
    vcl::TCheckBox* CheckBox3 = nullptr;

    // How many of the form's handlers have run.
    int Handled = 0;
    void Handler(vcl::TObject*) { ++Handled; }
};

// The demo's form text made to create the stand-in instead of the program's
// TForm1; registers the stand-in's class for the reader.
std::string ForStandIn(std::string FormText);

} // namespace testsupport
