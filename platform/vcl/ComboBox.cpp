// The drop-down list: a QComboBox whose rows are ItemHeight pixels high.
#include "platform/vcl/ComboBox.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vcl {

// ---- TComboBox ------------------------------------------------------------

namespace {

// The list's rows are ItemHeight pixels high (the font's own height where
// ItemHeight is 0).
class ComboRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the component's field, not a copy, so a new ItemHeight counts without a
    // new delegate.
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

} // namespace

// The application's style, but the list drops below the box (above it only
// where the screen has no room below), not over the box centred on the
// current item. One for all lists, made on first need.
class DropBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

QStyle* ListStyle() {
    // The QPointer turns null when the style dies with qApp, and the next call builds a new one.
    static QPointer<QStyle> style; // goes with the application object
    if (!style) {
        // QProxyStyle takes ownership of its base style, so it gets an instance of its own by
        // name; handing it QApplication::style() would take the shared style away from the
        // application.
        auto* proxy = new DropBelowStyle(QStyleFactory::create(QApplication::style()->name()));
        proxy->setParent(qApp);
        style = proxy;
    }
    return style;
}

class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(const int* ItemHeight, QWidget* Parent) : QComboBox(Parent) {
        setStyle(ListStyle());
        // The widget takes ownership of neither the style nor the delegate: the style belongs to
        // qApp, and the delegate is parented to this widget.
        setItemDelegate(new ComboRowDelegate(ItemHeight, this));
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        ShowFocusCues(this);
        QComboBox::keyPressEvent(Event);
    }
};

// ItemIndex and Text are only stored while loading; Loaded brings them into agreement with Items.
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
    // Cut first, so nothing that happens to the list during teardown calls ItemsChanged on a
    // half-destroyed object.
    FItems->OnChange = nullptr;
    DestroyHandle();
}

TNativeWidget* TComboBox::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    (void)Params;
    auto* combo = new ComboBoxWidget(&FItemHeight, ParentWidget);
    FCombo = combo;
    FillWidget();
    // activated comes only from the user picking an item (mouse or keys).
    QObject::connect(combo, &QComboBox::activated, combo,
                     [this](int Index) { DispatchEvent([this, Index] { UserPicked(Index); }); });
    return ToNative(combo);
}

void TComboBox::DestroyWnd() {
    FCombo = nullptr;
    FEdit = nullptr;
}

// Rebuilds the widget from the fields. The order counts: adding the first row to an empty
// QComboBox selects row 0, so the index is set after the rows, and setting the index overwrites
// the edit text, so Text comes last. With Text "ab" and index -1 the edit is empty until
// setEditText puts "ab" back.
void TComboBox::FillWidget() {
    if (!FCombo) return;
    QSignalBlocker block(FCombo);
    const bool editable = FStyle == csDropDown || FStyle == csSimple;
    FCombo->setEditable(editable);
    FCombo->clear();
    for (const std::string& s : FItems->List())
        FCombo->addItem(ToQString(s));
    FCombo->setMaxVisibleItems(std::max(FDropDownCount, 1));
    FCombo->setCurrentIndex(FItemIndex);
    if (!editable) {
        // setEditable(false) discards the line edit; a stale pointer could equal the address of a
        // later one and leave that one unconnected.
        FEdit = nullptr;
        return;
    }
    FCombo->setEditText(ToQString(Text()));
    // Connected once per line edit, or each refill would add another call of UserEdited for one
    // keystroke.
    if (FCombo->lineEdit() != FEdit) {
        FEdit = FCombo->lineEdit();
        QObject::connect(FCombo->lineEdit(), &QLineEdit::textEdited, FCombo,
                         [this](const QString& T) {
                             DispatchEvent([this, T] { UserEdited(T.toStdString()); });
                         });
    }
}

// Sets the text to follow an index already chosen. The flag stops TextChanged from searching for
// the text and replacing the index: with "a", "b", "a" and index 2, a search could land on 0. It
// is cleared on an exception too, or later texts from code would no longer select an item.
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
    if (ComponentState().Contains(csLoading)) {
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
    // A drop-down list can show only an item, so typed text gives way to the current item, or to
    // nothing, before the widget is refilled.
    if (FStyle == csDropDownList)
        SyncText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
    FillWidget();
}

void TComboBox::SetItemIndex(int Value) {
    if (ComponentState().Contains(csLoading)) {
        // Stored unchecked, as the list may not be complete yet; Loaded checks the range.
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
    if (FSyncingText || ComponentState().Contains(csLoading)) return;
    // A text from code: select the matching item; a drop-down list can show
    // nothing else.
    const int index = FItems->IndexOf(Text());
    FItemIndex = index;
    if (FCombo) {
        QSignalBlocker block(FCombo);
        // The index goes first because setting it overwrites the edit text, also with -1 for a
        // text that matches no item.
        FCombo->setCurrentIndex(index);
        if (FCombo->isEditable()) FCombo->setEditText(ToQString(Text()));
    }
    if (index < 0 && FStyle == csDropDownList && !Text().empty()) SyncText("");
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // An index of 5 with 3 items counts as none stored, so the text decides. SetItemIndex below
    // needs csLoading to be gone by now, otherwise it would only store the number.
    if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (FItemIndex >= 0) {
        SetItemIndex(FItemIndex);
    } else {
        // No index stored: the text picks the item, as when set from code.
        const std::string text = Text();
        // Emptied under the flag first, so that the stored text counts as a change and TextChanged
        // looks it up.
        SyncText("");
        SetText(text);
    }
    FillWidget();
}

void TComboBox::SetItemHeight(int Value) {
    FItemHeight = std::max(Value, 0);
    // The reset makes the list measure its rows again through the delegate, which reads the new
    // height.
    if (FCombo) FCombo->view()->reset();
}

void TComboBox::SetDropDownCount(int Value) {
    FDropDownCount = std::max(Value, 1);
    if (FCombo) FCombo->setMaxVisibleItems(FDropDownCount);
}

// Index and text are in place before Click, so a handler sees the new choice. OnChange is left to
// typing.
void TComboBox::UserPicked(int Index) {
    if (Index < -1 || Index >= FItems->Count()) return;
    FItemIndex = Index;
    SyncText(Index >= 0 ? FItems->Strings(Index) : std::string());
    Click();
}

// The widget already shows what was typed, so it is not written to, which leaves the cursor alone.
// The index is looked up before OnChange runs.
void TComboBox::UserEdited(const std::string& Value) {
    SyncText(Value);
    FItemIndex = FItems->IndexOf(Value);
    if (OnChange && !ComponentState().Contains(csLoading)) OnChange(this);
}

void TComboBox::Click() {
    if (ComponentState().Contains(csLoading)) return;
    TWinControl::Click();
}

namespace {
// Streams create this class by name.
const TClassRegistration Registered{&TComboBox::ClassInfo()};
} // namespace

} // namespace vcl
