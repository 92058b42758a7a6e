// What a windowed control tells assistive technology (screen readers): its
// role, and for controls that show a quantity, its value. Plain data, so that
// controls can answer without seeing the widget toolkit.
#pragma once

#include <string>

namespace vcl {

enum TAccessibleRole {
    // The widget toolkit's own description (role, name and value) stands.
    arDefault,
    arClient,
    arWindow,
    arGrouping,
    arStaticText,
    arProgressBar,
    arSlider,
};

// A value on a scale: Minimum <= Value <= Maximum is what a listener expects,
// but nothing enforces it. Text is how the control shows the value ("33%");
// empty when it shows none.
struct TAccessibleValue {
    int Value = 0;
    int Minimum = 0;
    int Maximum = 0;
    std::string Text;
};

} // namespace vcl
