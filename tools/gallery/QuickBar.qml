// Quick Controls' own progress bar, in the state and palette the sheet's
// cell gives.
import QtQuick
import QtQuick.Controls.Fusion

Item {
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true
    ProgressBar {
        anchors.fill: parent
        value: barValue
        indeterminate: busy
        enabled: barEnabled
        palette.window: paletteWindow
        palette.base: paletteBase
        palette.button: paletteButton
        palette.highlight: paletteHighlight
        palette.dark: paletteDark
        palette.mid: paletteMid
        palette.windowText: paletteText
    }
}
