#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace vcl {

namespace {

bool Loading(const TComponent* C) { return C->ComponentState().Contains(csLoading); }

QString ToQ(const std::string& S) { return QString::fromStdString(S); }

} // namespace

// ---- TStrings -------------------------------------------------------------

const TClassInfo& TStrings::ClassInfo() {
    // The lines are streamed as the list `Strings` by the form reader and
    // writer, not as a published property.
    static const TClassInfo info = TClassInfo::Make<TStrings>("TStrings", &TPersistent::ClassInfo()).Build();
    return info;
}

void TStrings::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index >= Limit) throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TStrings::Strings(int Index) const {
    CheckIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& Value) {
    CheckIndex(Index, Count());
    FList[static_cast<std::size_t>(Index)] = Value;
    Changed();
}

int TStrings::Add(const std::string& S) {
    FList.push_back(S);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int Index, const std::string& S) {
    CheckIndex(Index, Count() + 1);
    FList.insert(FList.begin() + Index, S);
    Changed();
}

void TStrings::Delete(int Index) {
    CheckIndex(Index, Count());
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStrings::Clear() {
    if (FList.empty()) return;
    FList.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& S) const {
    auto it = std::find(FList.begin(), FList.end(), S);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TStrings::SetList(std::vector<std::string> Value) {
    FList = std::move(Value);
    Changed();
}

std::string TStrings::Text() const {
    std::string r;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (i) r += '\n';
        r += FList[i];
    }
    return r;
}

void TStrings::SetText(const std::string& Value) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Value.size()) {
        std::size_t nl = Value.find('\n', start);
        if (nl == std::string::npos) nl = Value.size();
        std::string line = Value.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    SetList(std::move(lines));
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TStrings*>(Source)) {
        if (s != this) SetList(s->FList);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TLabel ---------------------------------------------------------------

const TClassInfo& TLabel::ClassInfo() {
    static const TClassInfo info = TClassInfo::Make<TLabel>("TLabel", &TWinControl::ClassInfo())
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

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 65, 17); }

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

void TLabel::DestroyWnd() { FLabel = nullptr; }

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
    case cbUnchecked: return AllowGrayed ? cbGrayed : cbChecked;
    case cbChecked: return cbUnchecked;
    default: return cbChecked;
    }
}

Qt::CheckState ToQt(TCheckBoxState S);
TCheckBoxState FromQt(Qt::CheckState S);

class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(const QString& Text, QWidget* Parent, bool* AllowGrayed)
        : QCheckBox(Text, Parent), FAllowGrayed(AllowGrayed) {}

protected:
    void nextCheckState() override { setCheckState(ToQt(NextState(FromQt(checkState()), *FAllowGrayed))); }

private:
    bool* FAllowGrayed;
};

Qt::CheckState ToQt(TCheckBoxState S) {
    switch (S) {
    case cbChecked: return Qt::Checked;
    case cbGrayed: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

TCheckBoxState FromQt(Qt::CheckState S) {
    switch (S) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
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
            .Enum("State", &TCheckBox::State, &TCheckBox::SetState, {"cbUnchecked", "cbChecked", "cbGrayed"},
                  cbUnchecked)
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
    QObject::connect(box, &QAbstractButton::clicked, box, [this] { DispatchEvent([this] { UserClicked(); }); });
    return box;
}

void TCheckBox::DestroyWnd() { FBox = nullptr; }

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

void TCheckBox::SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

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

void TCheckBox::Toggle() { SetState(NextState(FState, FAllowGrayed)); }

void TCheckBox::TextChanged() {
    if (FBox) FBox->setText(ToQ(Caption()));
}

void TCheckBox::Click() {
    if (Loading(this)) return;
    TWinControl::Click();
}

// ---- TComboBox ------------------------------------------------------------

const TClassInfo& TComboBox::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TComboBox>("TComboBox", &TWinControl::ClassInfo())
            .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle,
                  {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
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

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStrings>()) {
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
    auto* combo = new QComboBox(ParentWidget);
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
    for (const std::string& s : FItems->List()) FCombo->addItem(ToQ(s));
    FCombo->setMaxVisibleItems(std::max(FDropDownCount, 1));
    FCombo->setCurrentIndex(FItemIndex);
    if (!editable) {
        FEdit = nullptr;
        return;
    }
    FCombo->setEditText(ToQ(Text()));
    if (FCombo->lineEdit() != FEdit) {
        FEdit = FCombo->lineEdit();
        QObject::connect(FCombo->lineEdit(), &QLineEdit::textEdited, FCombo, [this](const QString& T) {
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
    if (FStyle == csDropDownList) SyncText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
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

void TComboBox::SetComboText(const std::string& Value) { SetText(Value); }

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

void TComboBox::SetItemHeight(int Value) { FItemHeight = std::max(Value, 0); }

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

const TClassInfo& TGroupBox::ClassInfo() {
    static const TClassInfo info = TClassInfo::Make<TGroupBox>("TGroupBox", &TWinControl::ClassInfo())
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
    FBox = new QGroupBox(ToQ(Params.Caption), ParentWidget);
    return FBox;
}

void TGroupBox::DestroyWnd() { FBox = nullptr; }

void TGroupBox::TextChanged() {
    if (FBox) FBox->setTitle(ToQ(Caption()));
}

std::string GroupCaption(const TControl* Control) {
    for (const TControl* c = Control ? Control->Parent() : nullptr; c; c = c->Parent())
        if (dynamic_cast<const TGroupBox*>(c)) return c->Caption();
    return {};
}

void RegisterStdControls() {
    RegisterClasses({&TLabel::ClassInfo(), &TCheckBox::ClassInfo(), &TComboBox::ClassInfo(),
                     &TGroupBox::ClassInfo()});
}

} // namespace vcl
