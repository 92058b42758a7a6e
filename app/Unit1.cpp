#include "app/Unit1.h"
#include "platform/vcl/TypInfo.h"

#include "platform/win/Windows.h"

TForm1* Form1 = nullptr;

const vcl::TClassInfo& TForm1::ClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassInfo::Make<TForm1>("TForm1", &vcl::TForm::ClassInfo())
            .Field("TrackBar1", &TForm1::TrackBar1)
            .Field("CheckBox2", &TForm1::CheckBox2)
            .Field("GroupBox1", &TForm1::GroupBox1)
            .Field("KestroProgress2", &TForm1::KestroProgress2)
            .Field("KestroProgress1", &TForm1::KestroProgress1)
            .Field("ComboBox1", &TForm1::ComboBox1)
            .Field("Label1", &TForm1::Label1)
            .Field("GroupBox2", &TForm1::GroupBox2)
            .Field("KestroAniProgress1", &TForm1::KestroAniProgress1)
            .Field("CheckBox1", &TForm1::CheckBox1)
            .Field("CheckBox3", &TForm1::CheckBox3)
            .Method("TrackBar1Change", &TForm1::TrackBar1Change)
            .Method("CheckBox2Click", &TForm1::CheckBox2Click)
            .Method("ComboBox1Click", &TForm1::ComboBox1Click)
            .Method("CheckBox1Click", &TForm1::CheckBox1Click)
            .Method("CheckBox3Click", &TForm1::CheckBox3Click)
            .Build();
    return info;
}

TForm1::TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    ReadFormResource();
    // The track bar's window is always made with a selection range in its
    // channel; this demo has no use for one.
    win::HWND handle = TrackBar1->Handle();
    win::LONG style = win::GetWindowLongA(handle, win::GWL_STYLE);
    win::SetWindowLongA(handle, win::GWL_STYLE,
                        style & ~static_cast<win::LONG>(win::TBS_ENABLESELRANGE));
}

void TForm1::TrackBar1Change(vcl::TObject*) {
    KestroProgress1->SetPosition(TrackBar1->Position());
    KestroProgress2->SetPosition(TrackBar1->Position());
    KestroAniProgress1->SetPosition(TrackBar1->Position());
}

void TForm1::CheckBox2Click(vcl::TObject*) {
    KestroProgress1->SetShowText(CheckBox2->Checked());
    KestroProgress2->SetShowText(CheckBox2->Checked());
    KestroAniProgress1->SetShowText(CheckBox2->Checked());
}

void TForm1::ComboBox1Click(vcl::TObject*) {
    // The list holds the alignments in their declared order.
    KestroProgress1->SetTextAlignment(
        static_cast<TKestroProgress::ETextAlignment>(ComboBox1->ItemIndex()));
    KestroProgress2->SetTextAlignment(
        static_cast<TKestroProgress::ETextAlignment>(ComboBox1->ItemIndex()));
    KestroAniProgress1->SetTextAlignment(
        static_cast<TKestroAniProgress::ETextAlignment>(ComboBox1->ItemIndex()));
}

void TForm1::CheckBox1Click(vcl::TObject*) {
    KestroProgress1->SetAnimated(CheckBox1->Checked());
    KestroProgress2->SetAnimated(CheckBox1->Checked());
    KestroAniProgress1->SetAnimated(CheckBox1->Checked());
}

void TForm1::CheckBox3Click(vcl::TObject*) {
    KestroProgress1->SetTextShadow(CheckBox3->Checked());
    KestroProgress2->SetTextShadow(CheckBox3->Checked());
    KestroAniProgress1->SetTextShadow(CheckBox3->Checked());
    // A bar keeps the shadow only where shadowed text exists; all three get
    // the same answer, so the first one's stands for them. Unticking the box
    // here runs this handler once more, which then changes nothing.
    CheckBox3->SetChecked(KestroProgress1->TextShadow());
}
