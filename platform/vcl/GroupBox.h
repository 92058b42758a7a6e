// The group box control, on its Qt widget.
#pragma once

#include "platform/vcl/WinControl.h"

namespace vcl {

// Its widget, defined with the control.
class GroupBoxWidget;

// A frame with a caption around other controls; its client area is the
// whole box, so children are placed from its top-left corner.
class TGroupBox : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TGroupBox(TComponent* AOwner);
    ~TGroupBox() override;

protected:
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void DestroyWnd() override;
    void TextChanged() override;

private:
    GroupBoxWidget* FBox = nullptr;
};

} // namespace vcl
