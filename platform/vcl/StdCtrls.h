// The standard controls, each on its Qt widget: TLabel and TCheckBox here,
// TComboBox (ComboBox.h) and TGroupBox (GroupBox.h) gathered in for code that
// wants them all.
//
// Events raised by a setter are held back while the control is being loaded
// from a form stream (csLoading): the form's other objects and fields may not
// exist yet, so no handler could safely run.
#pragma once

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/WinControl.h"

#include <string>
#include <vector>

namespace vcl {

// Their widgets, defined with the controls.
class LabelWidget;
class CheckBoxWidget;

class TLabel : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    // A label never takes the keyboard focus.
    bool CanFocus() const override { return false; }

    // While true (the default) the label takes the size of its text in its
    // font whenever the text or the font changes, and after loading.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    void Loaded() override;

protected:
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();

    LabelWidget* FLabel = nullptr;
    bool FAutoSize = true;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TCheckBox(TComponent* AOwner);
    ~TCheckBox() override;

    bool Checked() const { return FState == cbChecked; }
    // A different value changes the state, the box on screen, and raises
    // OnClick; the same value does nothing.
    void SetChecked(bool Value);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);

    // Clicks it as the user would: the next state, then OnClick.
    void Toggle();

protected:
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void DestroyWnd() override;
    void TextChanged() override;
    void Click() override;

private:
    void UserClicked();
    void ShowState();

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    CheckBoxWidget* FBox = nullptr;
};

} // namespace vcl
