// The demo's main form: a track bar, three check boxes and a drop-down list
// that drive two TKestroProgress bars and one TKestroAniProgress bar at once.
// Its layout, property values and artwork come from the stream resource
// "TFORM1" (Unit1.dfm).
#pragma once

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TForm1 : public vcl::TForm {
public:
    VCL_CLASSINFO()

    // published: filled in by name while the stream is read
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

    void TrackBar1Change(vcl::TObject* Sender);
    void CheckBox2Click(vcl::TObject* Sender);
    void ComboBox1Click(vcl::TObject* Sender);
    void CheckBox1Click(vcl::TObject* Sender);
    void CheckBox3Click(vcl::TObject* Sender);

    explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;
