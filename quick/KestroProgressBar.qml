// A Qt Quick Controls progress bar drawn as a TKestroProgress: the control
// keeps range, value, position, mirroring and accessibility; the content
// item paints. Every setting of the component is a property of the control.
import QtQuick
import QtQuick.Templates as T
import KestroProgress

T.ProgressBar {
    id: control

    // The caption's placement, with the component's numbers (ptaLeft = 0 ..
    // ptaPosition = 3): QML needs keys that begin with a capital.
    enum TextAlignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignPosition = 3 }
    // The fill's layout (psBitToBit = 0, psStretch = 1).
    enum FillStyle { BitToBit = 0, Stretch = 1 }

    // One picture holding two stacked images, track above and fill below: a
    // file, qrc: or image:// URL.
    property alias images: face.images
    property alias fillStyle: face.fillStyle
    property alias margin: face.margin
    property alias showText: face.showText
    property alias textAlignment: face.textAlignment
    property alias textXOffset: face.textXOffset
    // Reads back false where no shadowed text is drawn.
    property alias textShadow: face.textShadow
    property alias textShadowColor: face.textShadowColor
    property alias animated: face.animated
    property alias animInterval: face.animInterval
    // Qt.Horizontal or Qt.Vertical; any other value is refused with a
    // warning, and the bar keeps its orientation.
    property alias orientation: face.orientation
    // The caption as the bar shows it: the position as a percentage.
    readonly property alias text: face.text

    // As any Quick Controls control: from the content item, which takes the
    // style's ProgressBar's size, or the pictures' thickness and at least
    // that length (swapped when standing).
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // Declared as a child and named, so the control's properties can alias
    // the item's.
    contentItem: face

    KestroProgressPainter {
        id: face
        from: control.from
        to: control.to
        value: control.value
        position: control.position
        mirrored: control.mirrored
        indeterminate: control.indeterminate
        font: control.font
        locale: control.locale
        color: control.palette.window
        textColor: control.palette.windowText
        disabledColor: control.palette.disabled.window
        disabledTextColor: control.palette.disabled.windowText
        baseColor: control.palette.base
        highlightColor: control.palette.highlight
        midColor: control.palette.mid
    }
}
