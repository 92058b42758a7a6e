// TForm: a top-level window. Closing it (from code or the window system)
// hides it; owners decide when it is destroyed.
#include "platform/vcl/Forms.h"

#include "platform/vcl/WinControlWidget.h"

#include <QCloseEvent>

namespace vcl {

class FormWidget : public WinControlWidget {
public:
    FormWidget(TForm* Form) : WinControlWidget(Form, nullptr), FForm(Form) {}
    void Detach() {
        WinControlWidget::Detach();
        FForm = nullptr;
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The window system's close goes through the form's Close.
        if (FForm && !FForm->FClosing) {
            event->ignore();
            FForm->Close();
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    TForm* FForm;
};

const TClassInfo& TForm::ClassInfo() {
    static const TClassInfo info = TClassInfo::Make<TForm>("TForm", &TWinControl::ClassInfo())
                                       .Publish("Caption")
                                       .Publish("ClientHeight")
                                       .Publish("ClientWidth")
                                       .Publish("Color")
                                       .Publish("Font")
                                       .Publish("ParentFont")
                                       .Publish("Visible")
                                       .Publish("Enabled")
                                       .Publish("OnClick")
                                       .Publish("OnResize")
                                       .Event("OnClose", &TForm::OnClose)
                                       .Event("OnShow", &TForm::OnShow)
                                       .Build();
    return info;
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    // The designer's classic form font; the font mapper substitutes it.
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    Font()->SetCharset(DEFAULT_CHARSET);
}

TForm::~TForm() {
    Destroying();
    if (auto* w = dynamic_cast<FormWidget*>(Widget())) w->Detach();
    DestroyHandle();
}

void TForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style &= ~win::WS_CHILD;
}

QWidget* TForm::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    if (ParentWidget) return TWinControl::CreateWidget(Params, ParentWidget);
    auto* w = new FormWidget(this);
    w->setWindowTitle(QString::fromStdString(Params.Caption));
    return w;
}

void TForm::Show() {
    SetVisible(true);
    Handle();
    if (Widget()) {
        Widget()->show();
        Widget()->raise();
    }
    DoShow();
}

void TForm::Close() {
    if (FClosing) return;
    FClosing = true;
    try {
        DoClose();
        SetVisible(false);
        if (Widget()) Widget()->close();
    } catch (...) {
        FClosing = false;
        throw;
    }
    FClosing = false;
}

void TForm::DoClose() {
    if (OnClose) OnClose(this);
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::TextChanged() { TWinControl::TextChanged(); }

} // namespace vcl
