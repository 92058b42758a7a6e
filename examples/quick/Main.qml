import QtQuick.Controls
import QtQuick.Layouts
import KestroProgress

ApplicationWindow {
    width: 380
    height: 250
    visible: true
    title: "Downloads"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Label { text: "Copying photos" }
        KestroProgressBar {
            Layout.fillWidth: true
            from: 0
            to: 100
            value: slider.value
            images: "image://skins/track"
            margin: 6
        }
        Label { text: "Unpacking" }
        KestroAniProgressBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 20
            margin: 3
            from: 0
            to: 100
            value: slider.value
            mainBitmap: "image://skins/done"
            backBitmap: "image://skins/rest"
            foreBitmap: "image://skins/frame"
            animated: true
            animInterval: 40
        }
        Label { text: "Waiting for the server" }
        KestroAniProgressBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 20
            indeterminate: true
            foreBitmap: "image://skins/frame"
            margin: 3
            mainBitmap: "image://skins/done"
            backBitmap: "image://skins/rest"
            animInterval: 40
        }
        Slider {
            id: slider
            Layout.fillWidth: true
            from: 0
            to: 100
            value: 42
        }
    }
}
