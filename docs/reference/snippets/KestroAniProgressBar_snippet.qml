// KestroAniProgressBar's snippet of the reference; the docs tests run it in
// Qt's qml tool against the module in the build.
import QtQuick
import KestroProgress

Window {
    width: 320; height: 80
    //! [bar]
    KestroAniProgressBar {
        id: bar
        anchors.centerIn: parent
        width: 240
        value: 0.4                  // from 0 to 1, as Qt's ProgressBar
        mainBitmap: "done.png"      // tiled up to the position
        backBitmap: "rest.png"      // tiled after it
        foreBitmap: "frame.png"     // the frame on top
        animated: true
        animInterval: 40
        textAlignment: KestroAniProgressBar.AlignRight
    }
    //! [bar]
    Component.onCompleted: {
        console.info("snippet:", bar.text)
        Qt.quit()
    }
}
