// KestroProgressBar's snippet of the reference; the docs tests run it in
// Qt's qml tool against the module in the build.
import QtQuick
import KestroProgress

Window {
    width: 320; height: 80
    //! [bar]
    KestroProgressBar {
        id: bar
        anchors.centerIn: parent
        width: 240
        from: 0; to: 200; value: 50         // Qt's range and value
        images: "skin.png"                  // track above, fill below
        margin: 6
        fillStyle: KestroProgressBar.Stretch
        textAlignment: KestroProgressBar.AlignPosition
    }
    //! [bar]
    Component.onCompleted: {
        console.info("snippet:", bar.text)
        Qt.quit()
    }
}
