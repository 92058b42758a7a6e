#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Events.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vcl {

namespace {

bool Loading(const TComponent* C) {
    return C->ComponentState().Contains(csLoading);
}

QString ToQ(const std::string& S) {
    return QString::fromStdString(S);
}

} // namespace

// ---- TLabel ---------------------------------------------------------------

const TClassInfo& TLabel::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TLabel>("TLabel", &TWinControl::ClassInfo())
            .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
            .Publish("Caption")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Publish("Visible")
            .Publish("OnClick")
            .Build();
    return info;
}

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() {
    Destroying();
    DestroyHandle();
}

QWidget* TLabel::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    FLabel = new QLabel(ToQ(Params.Caption), ParentWidget);
    FLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return FLabel;
}

void TLabel::CreateWnd() {
    FLabel->setFocusPolicy(Qt::NoFocus);
    AdjustBounds();
}

void TLabel::DestroyWnd() {
    FLabel = nullptr;
}

void TLabel::TextChanged() {
    if (FLabel) FLabel->setText(ToQ(Caption()));
    AdjustBounds();
}

void TLabel::FontChanged() {
    TWinControl::FontChanged();
    AdjustBounds();
}

void TLabel::Loaded() {
    TWinControl::Loaded();
    AdjustBounds();
}

void TLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustBounds();
}

// The stored size was measured in the designer's font; the font on this
// machine may be wider, so the label measures its text again.
void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QFontMetrics metrics(ToQFont(Font()));
    const QString text = ToQ(Caption());
    const int w = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    SetBounds(Left(), Top(), w, metrics.height());
}

// ---- TCheckBox ------------------------------------------------------------

namespace {

// A click's next state, the same from the mouse as from Toggle: unchecked
// goes to grayed where allowed, else to checked; grayed goes to checked.
TCheckBoxState NextState(TCheckBoxState S, bool AllowGrayed) {
    switch (S) {
    case cbUnchecked:
        return AllowGrayed ? cbGrayed : cbChecked;
    case cbChecked:
        return cbUnchecked;
    default:
        return cbChecked;
    }
}

Qt::CheckState ToQt(TCheckBoxState S);
TCheckBoxState FromQt(Qt::CheckState S);

class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(const QString& Text, QWidget* Parent, bool* AllowGrayed)
        : QCheckBox(Text, Parent), FAllowGrayed(AllowGrayed) {}

protected:
    void nextCheckState() override {
        setCheckState(ToQt(NextState(FromQt(checkState()), *FAllowGrayed)));
    }
    // The whole control is the button, not only the box and the text.
    bool hitButton(const QPoint& Pos) const override { return rect().contains(Pos); }
    void keyPressEvent(QKeyEvent* Event) override {
        ShowFocusCues(this);
        QCheckBox::keyPressEvent(Event);
    }

private:
    bool* FAllowGrayed;
};

Qt::CheckState ToQt(TCheckBoxState S) {
    switch (S) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

TCheckBoxState FromQt(Qt::CheckState S) {
    switch (S) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

} // namespace

const TClassInfo& TCheckBox::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TCheckBox>("TCheckBox", &TWinControl::ClassInfo())
            .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
            .Publish("Caption")
            .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Enum("State", &TCheckBox::State, &TCheckBox::SetState,
                  {"cbUnchecked", "cbChecked", "cbGrayed"}, cbUnchecked)
            .Publish("TabOrder")
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .Publish("Visible")
            .Publish("OnClick")
            .Build();
    return info;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

TCheckBox::~TCheckBox() {
    Destroying();
    DestroyHandle();
}

QWidget* TCheckBox::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    auto* box = new CheckBoxWidget(ToQ(Params.Caption), ParentWidget, &FAllowGrayed);
    FBox = box;
    ShowState();
    // clicked comes only from the user (mouse or space bar), after the box
    // has taken its next state; code changes go through SetState.
    QObject::connect(box, &QAbstractButton::clicked, box,
                     [this] { DispatchEvent([this] { UserClicked(); }); });
    return box;
}

void TCheckBox::DestroyWnd() {
    FBox = nullptr;
}

void TCheckBox::ShowState() {
    if (!FBox) return;
    QSignalBlocker block(FBox);
    FBox->setTristate(FAllowGrayed || FState == cbGrayed);
    FBox->setCheckState(ToQt(FState));
}

void TCheckBox::UserClicked() {
    if (!FBox) return;
    FState = FromQt(FBox->checkState());
    ShowState();
    Click();
}

void TCheckBox::SetChecked(bool Value) {
    SetState(Value ? cbChecked : cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (Value < cbUnchecked || Value > cbGrayed) throw Exception("Invalid check box state");
    if (Value == FState) return;
    FState = Value;
    ShowState();
    // Also from inside an OnClick handler: the handler sees its own change
    // as a new click.
    Click();
}

void TCheckBox::SetAllowGrayed(bool Value) {
    if (Value == FAllowGrayed) return;
    FAllowGrayed = Value;
    if (!Value && FState == cbGrayed) {
        SetState(cbUnchecked);
        return;
    }
    ShowState();
}

void TCheckBox::Toggle() {
    SetState(NextState(FState, FAllowGrayed));
}

void TCheckBox::TextChanged() {
    if (FBox) FBox->setText(ToQ(Caption()));
}

void TCheckBox::Click() {
    if (Loading(this)) return;
    TWinControl::Click();
}

// ---- TComboBox ------------------------------------------------------------

namespace {

// The list's rows are ItemHeight pixels high (the font's own height where
// ItemHeight is 0).
class ComboRowDelegate : public QStyledItemDelegate {
public:
    ComboRowDelegate(const int* ItemHeight, QObject* Parent)
        : QStyledItemDelegate(Parent), FItemHeight(ItemHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        if (*FItemHeight > 0) size.setHeight(*FItemHeight);
        return size;
    }

private:
    const int* FItemHeight;
};

class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(const int* ItemHeight, QWidget* Parent) : QComboBox(Parent) {
        // The list drops below the box (above it only where the screen has
        // no room below), not over the box centred on the current item.
        setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        setItemDelegate(new ComboRowDelegate(ItemHeight, this));
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        ShowFocusCues(this);
        QComboBox::keyPressEvent(Event);
    }
};

} // namespace

const TClassInfo& TComboBox::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TComboBox>("TComboBox", &TWinControl::ClassInfo())
            .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle,
                  {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                   "csOwnerDrawVariable"},
                  csDropDown)
            .Publish("Color")
            .Int("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
            .Publish("Enabled")
            .Publish("Font")
            .Int("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
            // Items before ItemIndex: the index needs the list.
            .Object("Items", &TComboBox::Items, &TStrings::ClassInfo())
            .Int("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .String("Text", &TControl::Text, &TComboBox::SetComboText, "")
            .Publish("Visible")
            .Event("OnChange", &TComboBox::OnChange)
            .Publish("OnClick")
            .Build();
    return info;
}

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStrings>()) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TComboBox::~TComboBox() {
    Destroying();
    FItems->OnChange = nullptr;
    DestroyHandle();
}

QWidget* TComboBox::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    (void)Params;
    auto* combo = new ComboBoxWidget(&FItemHeight, ParentWidget);
    FCombo = combo;
    FillWidget();
    // activated comes only from the user picking an item (mouse or keys).
    QObject::connect(combo, &QComboBox::activated, combo,
                     [this](int Index) { DispatchEvent([this, Index] { UserPicked(Index); }); });
    return combo;
}

void TComboBox::DestroyWnd() {
    FCombo = nullptr;
    FEdit = nullptr;
}

void TComboBox::FillWidget() {
    if (!FCombo) return;
    QSignalBlocker block(FCombo);
    const bool editable = FStyle == csDropDown || FStyle == csSimple;
    FCombo->setEditable(editable);
    FCombo->clear();
    for (const std::string& s : FItems->List())
        FCombo->addItem(ToQ(s));
    FCombo->setMaxVisibleItems(std::max(FDropDownCount, 1));
    FCombo->setCurrentIndex(FItemIndex);
    if (!editable) {
        FEdit = nullptr;
        return;
    }
    FCombo->setEditText(ToQ(Text()));
    if (FCombo->lineEdit() != FEdit) {
        FEdit = FCombo->lineEdit();
        QObject::connect(FCombo->lineEdit(), &QLineEdit::textEdited, FCombo,
                         [this](const QString& T) {
                             DispatchEvent([this, T] { UserEdited(T.toStdString()); });
                         });
    }
}

void TComboBox::SyncText(const std::string& Value) {
    FSyncingText = true;
    try {
        SetText(Value);
    } catch (...) {
        FSyncingText = false;
        throw;
    }
    FSyncingText = false;
}

void TComboBox::ItemsChanged() {
    if (Loading(this)) {
        FillWidget();
        return;
    }
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    FillWidget();
    if (FItemIndex >= 0) SyncText(FItems->Strings(FItemIndex));
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (FStyle == csDropDownList)
        SyncText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
    FillWidget();
}

void TComboBox::SetItemIndex(int Value) {
    if (Loading(this)) {
        FItemIndex = Value;
        return;
    }
    if (Value < -1 || Value >= FItems->Count())
        throw Exception("Item index " + std::to_string(Value) + " out of range");
    FItemIndex = Value;
    if (FCombo) {
        QSignalBlocker block(FCombo);
        FCombo->setCurrentIndex(Value);
    }
    if (Value >= 0)
        SyncText(FItems->Strings(Value));
    else if (FStyle == csDropDownList)
        SyncText("");
}

void TComboBox::SetComboText(const std::string& Value) {
    SetText(Value);
}

void TComboBox::TextChanged() {
    TWinControl::TextChanged();
    // While loading the items may not be there yet: Loaded matches.
    if (FSyncingText || Loading(this)) return;
    // A text from code: select the matching item; a drop-down list can show
    // nothing else.
    const int index = FItems->IndexOf(Text());
    FItemIndex = index;
    if (FCombo) {
        QSignalBlocker block(FCombo);
        FCombo->setCurrentIndex(index);
        if (FCombo->isEditable()) FCombo->setEditText(ToQ(Text()));
    }
    if (index < 0 && FStyle == csDropDownList && !Text().empty()) SyncText("");
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (FItemIndex >= 0) {
        SetItemIndex(FItemIndex);
    } else {
        // No index stored: the text picks the item, as when set from code.
        const std::string text = Text();
        SyncText("");
        SetText(text);
    }
    FillWidget();
}

void TComboBox::SetItemHeight(int Value) {
    FItemHeight = std::max(Value, 0);
    if (FCombo) FCombo->view()->reset();
}

void TComboBox::SetDropDownCount(int Value) {
    FDropDownCount = std::max(Value, 1);
    if (FCombo) FCombo->setMaxVisibleItems(FDropDownCount);
}

void TComboBox::UserPicked(int Index) {
    if (Index < -1 || Index >= FItems->Count()) return;
    FItemIndex = Index;
    SyncText(Index >= 0 ? FItems->Strings(Index) : std::string());
    Click();
}

void TComboBox::UserEdited(const std::string& Value) {
    SyncText(Value);
    FItemIndex = FItems->IndexOf(Value);
    if (OnChange && !Loading(this)) OnChange(this);
}

void TComboBox::Click() {
    if (Loading(this)) return;
    TWinControl::Click();
}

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

QWidget* TGroupBox::CreateWidget(const TCreateParams& Params, QWidget* ParentWidget) {
    FBox = new GroupBoxWidget(this, ToQ(Params.Caption), ParentWidget);
    return FBox;
}

void TGroupBox::DestroyWnd() {
    FBox = nullptr;
}

void TGroupBox::TextChanged() {
    if (FBox) FBox->SetTitle(ToQ(Caption()));
}

std::string GroupCaption(const TControl* Control) {
    for (const TControl* c = Control ? Control->Parent() : nullptr; c; c = c->Parent())
        if (dynamic_cast<const TGroupBox*>(c)) return c->Caption();
    return {};
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TLabel::ClassInfo(), &TCheckBox::ClassInfo(),
                                    &TComboBox::ClassInfo(), &TGroupBox::ClassInfo()};
} // namespace

} // namespace vcl
