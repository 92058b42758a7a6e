// TForm: a top-level windowed control with its own Qt window.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

class TForm : public TWinControl {
public:
    VCL_CLASSINFO()

    // Color clBtnFace, Font "MS Sans Serif" height -11, hidden until Show.
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Makes the window (if needed) and shows it.
    void Show();
    // Hides the window; OnClose runs first.
    void Close();

    TNotifyEvent OnClose;
    TNotifyEvent OnShow;

protected:
    bool IsTopLevelWindow() const override { return Parent() == nullptr; }
    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) override;
    void TextChanged() override;
    virtual void DoClose();
    virtual void DoShow();

private:
    friend class FormWidget;
    bool FClosing = false;
};

} // namespace vcl
