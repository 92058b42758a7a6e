// Test classes for the form stream tests: a probe component that logs every
// setter call with the component state it saw, and a form with published
// fields and handlers for it and for the standard controls.
#pragma once

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace formtest {

using namespace vcl;

// One setter call: "Probe1.Value=3", and whether csReading / csLoading were set.
struct Call {
    // Starts with the component's name at the moment of the call, so a setter run on an unnamed
    // probe logs a leading dot.
    std::string What;
    // Copied during the setter call, because the component's own state has moved on by the time a
    // test looks.
    bool Reading = false;
    bool Loading = false;
};

// A static inside an inline function gives one log for the whole program. It only grows, so a test
// has to clear it before it compares entries.
inline std::vector<Call>& Log() {
    static std::vector<Call> log;
    return log;
}

// Has one property for each kind of value the tests stream: integer, string, boolean, float,
// reference, sub-object and event. The setters log before they store, so a call shows up even when
// it changes nothing.
class TProbe : public TComponent {
public:
    VCL_CLASSINFO()

    explicit TProbe(TComponent* AOwner)
        : TComponent(AOwner), FFont(std::make_unique<TFont>()),
          FPicture(std::make_unique<TBitmap>()) {
        // Counted after the members exist: if creating one throws, the destructor does not run and
        // the count stays right.
        ++Live();
    }
    ~TProbe() override { --Live(); }

    // Probes constructed and not yet destroyed, across all forms in the process. Tests compare it
    // with zero to find leaks.
    static int& Live() {
        static int live = 0;
        return live;
    }

    int Value() const { return FValue; }
    void SetValue(int V) {
        Note("Value=" + std::to_string(V));
        FValue = V;
    }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& V) {
        Note("Label=" + V);
        FLabel = V;
    }
    bool Flag() const { return FFlag; }
    // Raises OnPing on a change, as a control's setter raises its event.
    void SetFlag(bool V) {
        // Logged ahead of the comparison, so setting the same value again leaves an entry but
        // raises no event.
        Note(std::string("Flag=") + (V ? "True" : "False"));
        if (V == FFlag) return;
        FFlag = V;
        // The field already holds the new value here. A handler that sets the same value again
        // stops at the comparison above and does not loop.
        if (OnPing) OnPing(this);
    }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) {
        Note("Ratio=" + std::to_string(V));
        FRatio = V;
    }
    TProbe* Link() const { return FLink; }
    void SetLink(TProbe* V) {
        // Logs the target's name, so the order of deferred references can be read from the log; a
        // null link is written as nil.
        Note("Link=" + (V ? V->Name() : std::string("nil")));
        FLink = V;
    }
    // The probe keeps ownership. The object is made in the constructor and never replaced, so
    // paths such as Font.Height always have a target.
    TFont* Font() const { return FFont.get(); }
    TBitmap* Picture() const { return FPicture.get(); }

    void Loaded() override {
        ++LoadedCount;
        // Taken before the inherited call, so it shows what was already linked when loading
        // finished for this probe.
        LinkAtLoaded = FLink;
        TComponent::Loaded();
    }

    // A public member because the class info binds the event through a pointer to it.
    TNotifyEvent OnPing;
    int LoadedCount = 0;
    // Stays null until Loaded runs, and also when the probe had no link at that time.
    TProbe* LinkAtLoaded = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Clears the link when its target goes away, so it cannot dangle. It writes the field
        // directly, so the log gains no Link entry.
        if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
    }

private:
    void Note(const std::string& What) {
        Log().push_back(Call{Name() + "." + What, ComponentState().Contains(csReading),
                             ComponentState().Contains(csLoading)});
    }

    int FValue = 0;
    std::string FLabel;
    bool FFlag = false;
    double FRatio = 0;
    TProbe* FLink = nullptr;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBitmap> FPicture;
};

// Built on the first call and then shared, so its address can stand for the class. The defaults
// listed here repeat the initial values of the members, and the two have to change together.
inline const TClassInfo& TProbe::ClassInfo() {
    static const TClassInfo info = TClassInfo::Make<TProbe>("TProbe", &TComponent::ClassInfo())
                                       .Int("Value", &TProbe::Value, &TProbe::SetValue, 0)
                                       .String("Label", &TProbe::Label, &TProbe::SetLabel, "")
                                       .Bool("Flag", &TProbe::Flag, &TProbe::SetFlag, false)
                                       .Float("Ratio", &TProbe::Ratio, &TProbe::SetRatio, 0.0)
                                       .Ref("Link", &TProbe::Link, &TProbe::SetLink)
                                       .Object("Font", &TProbe::Font, &TFont::ClassInfo())
                                       .Object("Picture", &TProbe::Picture, &TBitmap::ClassInfo())
                                       .Event("OnPing", &TProbe::OnPing)
                                       .Build();
    return info;
}

// A form class as a program declares one: published fields filled by name
// and handlers bound by name, counting their calls.
class TProbeForm : public TForm {
public:
    VCL_CLASSINFO()

    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {}

    // Filled by the reader from the object of the same name, which must be of the declared class.
    // These pointers do not own anything and are null before a read and after a failed first one.
    TProbe* Probe1 = nullptr;
    TProbe* Probe2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;

    // Handler calls in the order they ran, with the value the control had at that moment.
    std::vector<std::string> Handled;
    // What CheckBox1Click writes back into the box; unset: nothing.
    int CheckBoxFeedback = -1;

    void Probe1Ping(TObject*) { Handled.push_back("Probe1Ping"); }
    void CheckBox1Click(TObject*) {
        Handled.push_back("CheckBox1Click:" + std::string(CheckBox1->Checked() ? "1" : "0"));
        // 0 clears the box and 1 ticks it, from inside its own click handler. The entry is added
        // first, so the record keeps its order if this write raises another click.
        if (CheckBoxFeedback >= 0) CheckBox1->SetChecked(CheckBoxFeedback == 1);
    }
    void ComboBox1Click(TObject*) {
        Handled.push_back("ComboBox1Click:" + std::to_string(ComboBox1->ItemIndex()));
    }
    void TrackBar1Change(TObject*) {
        Handled.push_back("TrackBar1Change:" + std::to_string(TrackBar1->Position()));
    }
};

inline const TClassInfo& TProbeForm::ClassInfo() {
    // Streams can use only the names listed here. Probe2Ping is absent, and the test for an
    // unknown handler depends on that.
    static const TClassInfo info = TClassInfo::Make<TProbeForm>("TProbeForm", &TForm::ClassInfo())
                                       .Field("Probe1", &TProbeForm::Probe1)
                                       .Field("Probe2", &TProbeForm::Probe2)
                                       .Field("CheckBox1", &TProbeForm::CheckBox1)
                                       .Field("ComboBox1", &TProbeForm::ComboBox1)
                                       .Field("TrackBar1", &TProbeForm::TrackBar1)
                                       .Field("GroupBox1", &TProbeForm::GroupBox1)
                                       .Field("Label1", &TProbeForm::Label1)
                                       .Method("Probe1Ping", &TProbeForm::Probe1Ping)
                                       .Method("CheckBox1Click", &TProbeForm::CheckBox1Click)
                                       .Method("ComboBox1Click", &TProbeForm::ComboBox1Click)
                                       .Method("TrackBar1Change", &TProbeForm::TrackBar1Change)
                                       .Build();
    return info;
}

// Every published value of A equals B's, through sub-objects; references
// and handlers compare by name.
inline void ExpectSameValues(TObject* A, TObject* B, const std::string& Where) {
    // The properties are listed from A's class and then read from B, so the classes must match
    // first. A fatal failure returns only from this call; when it happens in a sub-object, the
    // caller goes on with its next property.
    ASSERT_EQ(A->ClassName(), B->ClassName()) << Where;
    for (const TPropInfo* p : A->ClassType()->Properties()) {
        const std::string at = Where + "." + p->Name;
        switch (p->Kind) {
        case tkClass: {
            TPersistent* sa = p->GetObject(A);
            TPersistent* sb = p->GetObject(B);
            // Passes when both are null or neither is, so the null check after it needs to look at
            // one side only.
            ASSERT_EQ(sa == nullptr, sb == nullptr) << at;
            if (!sa) break;
            // Lists are compared by their lines, since walking published properties would not show
            // the contents.
            if (auto* la = dynamic_cast<TStrings*>(sa)) {
                EXPECT_EQ(la->List(), dynamic_cast<TStrings*>(sb)->List()) << at;
                break;
            }
            ExpectSameValues(sa, sb, at);
            break;
        }
        case tkMethod:
            EXPECT_EQ(HandlerName(p->GetValue(A).AsMethod().Code),
                      HandlerName(p->GetValue(B).AsMethod().Code))
                << at;
            break;
        case tkComponentRef: {
            TComponent* ca = p->GetValue(A).AsComponent();
            TComponent* cb = p->GetValue(B).AsComponent();
            // The two sides usually belong to different forms, so the pointers differ even when
            // all is well. A null reference counts as an empty name.
            EXPECT_EQ(ca ? ca->Name() : "", cb ? cb->Name() : "") << at;
            break;
        }
        default:
            EXPECT_EQ(p->GetValue(A), p->GetValue(B)) << at;
            break;
        }
    }
}

inline void RegisterProbes() {
    // Only the test classes are listed; the standard controls register themselves.
    RegisterClasses({&TProbe::ClassInfo(), &TProbeForm::ClassInfo()});
}

// Where the slider's style draws one of its parts (the handle, the groove)
// for the slider's current range and position.
inline QRect SliderPart(const QSlider* Slider, QStyle::SubControl Part) {
    QStyleOptionSlider opt;
    // Supplies the general widget state such as size and palette; the slider's own values have to
    // be copied one by one below.
    opt.initFrom(Slider);
    opt.orientation = Slider->orientation();
    opt.minimum = Slider->minimum();
    opt.maximum = Slider->maximum();
    // Position and value are separate because they can differ while the handle is dragged with
    // tracking off.
    opt.sliderPosition = Slider->sliderPosition();
    opt.sliderValue = Slider->value();
    return Slider->style()->subControlRect(QStyle::CC_Slider, &opt, Part, Slider);
}

} // namespace formtest
