// The drop-down list control, on its Qt widget: TComboBox, its Items a
// TStrings.
//
// Events raised by a setter are held back while the control is being loaded
// from a form stream (csLoading): the form's other objects and fields may not
// exist yet, so no handler could safely run.
#pragma once

#include "platform/vcl/Strings.h"
#include "platform/vcl/WinControl.h"

#include <memory>
#include <string>

namespace vcl {

// Its widget, defined with the control.
class ComboBoxWidget;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    // -1: nothing selected. Setting it from code raises no event; a value
    // outside -1..Count-1 raises. While loading, the index waits for the
    // items (streams may store them after it) and is checked in Loaded,
    // where an index outside the list selects nothing.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // Text (the published "Text"): the selected item's text in a drop-down
    // list; setting it selects the first item with that text (or none). In an
    // editable box any text.
    void SetComboText(const std::string& Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value);

    void Loaded() override;

    // OnClick: the user picked an item. OnChange: the user changed the text.
    TNotifyEvent OnChange;

protected:
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void DestroyWnd() override;
    void TextChanged() override;
    void Click() override;

private:
    void ItemsChanged();
    void SyncText(const std::string& Value);
    void UserPicked(int Index);
    void UserEdited(const std::string& Text);
    void FillWidget();

    TComboBoxStyle FStyle = csDropDown;
    std::unique_ptr<TStrings> FItems;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    ComboBoxWidget* FCombo = nullptr;
    const void* FEdit = nullptr; // the line edit whose edits we follow
    bool FSyncingText = false;
};

} // namespace vcl
