// Every property of both controls as a user writes them, for qmllint: the
// module's own, the enumerations by name, the caption read back, and the
// inherited ones the bars show. Not `locale`: Qt 6.4's type information
// does not describe QLocale, and qmllint says so for Quick Controls' own
// ProgressBar too.
import QtQuick
import QtQuick.Layouts
import KestroProgress

ColumnLayout {
    KestroProgressBar {
        id: plain
        Layout.fillWidth: true
        from: 0
        to: 100
        value: 40
        indeterminate: false
        images: "skins/progress.png"
        skin: plain.skinNames()[0] === "capsule" ? "" : "slim"
        fillStyle: KestroProgressBar.Stretch
        margin: 3
        showText: true
        textAlignment: KestroProgressBar.AlignLeft
        textXOffset: 2
        textShadow: true
        textShadowColor: "white"
        animated: false
        animInterval: 50
        orientation: Qt.Horizontal
        font.pixelSize: 12
        palette.window: "white"
        palette.windowText: "black"
        palette.base: "#fcf0d8"
        palette.highlight: "#2a9d4a"
        palette.mid: "#8a5a9a"
        LayoutMirroring.enabled: false
        onTextChanged: caption.text = text
        onValueChanged: {
            if (fillStyle === KestroProgressBar.BitToBit && position > 0.5)
                textAlignment = KestroProgressBar.AlignPosition
        }
    }
    KestroAniProgressBar {
        Layout.preferredHeight: 20
        from: 10
        to: 0
        value: 5
        indeterminate: plain.visualPosition > 0.9
        mainBitmap: "skins/main.png"
        backBitmap: "skins/back.png"
        foreBitmap: "image://skin/fore"
        skin: ""
        roundValue: 4
        margin: 3
        showText: !indeterminate
        textAlignment: KestroAniProgressBar.AlignRight
        textXOffset: -2
        textShadow: plain.textShadow
        textShadowColor: "#202020"
        animated: true
        animInterval: 40
        orientation: Qt.Vertical
        font: plain.font
        onAnimIntervalChanged: console.log(animInterval, roundValue, mainBitmap, text)
    }
    Text {
        id: caption
        text: plain.text + " " + KestroAniProgressBar.AlignCenter
    }
}
