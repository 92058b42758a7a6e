// The group box and the caption of the group a control sits in.
#include "platform/vcl/GroupBox.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>

namespace vcl {

// ---- TGroupBox ------------------------------------------------------------

// The classic group box: an etched frame whose top line runs through the
// middle of the caption's text height, the caption interrupting it near the
// left. It lays nothing out: the children keep the places the form gives
// them, counted from the box's top-left corner. A QGroupBox underneath, so
// that screen readers are told of a grouping named by its caption.
class GroupBoxWidget : public QGroupBox {
public:
    GroupBoxWidget(TGroupBox* Control, const QString& Title, QWidget* Parent)
        : QGroupBox(Title, Parent), FControl(Control), FTitle(Title) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetTitle(const QString& Title) {
        FTitle = Title;
        setTitle(Title);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = width();
        const int h = height();
        p.fillRect(rect(), ToQColor(FControl->Color()));
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        // Etched: a shadow rectangle with a highlight one a pixel down and
        // right of it.
        auto frame = [&](int Dx, const QColor& C) {
            const int l = Dx, t = top + Dx, r = w - 2 + Dx, b = h - 2 + Dx;
            if (r <= l || b <= t) return;
            p.fillRect(QRect(l, t, r - l + 1, 1), C);
            p.fillRect(QRect(l, b, r - l + 1, 1), C);
            p.fillRect(QRect(l, t, 1, b - t + 1), C);
            p.fillRect(QRect(r, t, 1, b - t + 1), C);
        };
        frame(1, ToQColor(clBtnHighlight));
        frame(0, ToQColor(clBtnShadow));
        if (FTitle.isEmpty()) return;
        const int textWidth = metrics.horizontalAdvance(FTitle);
        const QRect text(kCaptionLeft, 0, textWidth, metrics.height());
        // The caption's own background cuts the frame's top line.
        p.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0), ToQColor(FControl->Color()));
        p.setPen(ToQColor(isEnabled() ? FControl->Font()->Color() : clGrayText));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FTitle);
    }

private:
    static constexpr int kCaptionLeft = 8;
    static constexpr int kCaptionGap = 2;
    TGroupBox* FControl;
    QString FTitle;
};

const TClassInfo& TGroupBox::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TGroupBox>("TGroupBox", &TWinControl::ClassInfo())
            .Publish("Caption")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Publish("TabStop")
            .Publish("Visible")
            .Publish("OnClick")
            .Build();
    return info;
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 105);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TGroupBox::~TGroupBox() {
    Destroying();
    DestroyHandle();
}

TNativeWidget* TGroupBox::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    FBox = new GroupBoxWidget(this, ToQString(Params.Caption), ParentWidget);
    return ToNative(FBox);
}

void TGroupBox::DestroyWnd() {
    FBox = nullptr;
}

void TGroupBox::TextChanged() {
    if (FBox) FBox->SetTitle(ToQString(Caption()));
}

namespace {
// Streams create this class by name.
const TClassRegistration Registered{&TGroupBox::ClassInfo()};
} // namespace

} // namespace vcl
