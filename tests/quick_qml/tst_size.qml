// The controls can be seen wherever Qt Quick puts them: each is sized as a
// Qt Quick Controls control is, from its pictures (at least as long as the
// style's ProgressBar, as thick as the pictures) or, without pictures, as
// the style's ProgressBar is; standing, the two swap. In a layout that only
// sets the width they keep that thickness.
import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import KestroProgress

Item {
    id: root
    width: 420
    height: 300

    Component {
        id: plainBar
        KestroProgressBar {}
    }
    Component {
        id: aniBar
        KestroAniProgressBar {}
    }
    // The style's own (Fusion, Basic, ...), whose size the bars take.
    Component {
        id: styleBar
        Controls.ProgressBar {}
    }
    Component {
        id: column
        ColumnLayout {
            width: 398
            spacing: 0
            KestroProgressBar { Layout.fillWidth: true }
            KestroAniProgressBar { Layout.fillWidth: true }
            KestroProgressBar { Layout.fillWidth: true; images: "image://skin/progress" }
            Controls.ProgressBar { Layout.fillWidth: true }
        }
    }

    TestCase {
        name: "QuickSize"

        function styleSize() {
            const bar = createTemporaryObject(styleBar, root)
            verify(bar.implicitWidth > 0 && bar.implicitHeight > 0, "the style's bar has a size")
            return { length: bar.implicitWidth, thickness: bar.implicitHeight }
        }

        // The crafted pictures (tests/quick_skins.h): the stacked images and
        // the frame are 20 long and 10 thick, the patterns 4 by 4.
        function test_implicit_size_data() {
            return [
                { tag: "plain", kind: plainBar, props: {} },
                { tag: "ani", kind: aniBar, props: {} },
                { tag: "plain, vertical", kind: plainBar, props: { orientation: Qt.Vertical } },
                { tag: "ani, vertical", kind: aniBar, props: { orientation: Qt.Vertical } },
                { tag: "plain, pictures", kind: plainBar, props: { images: "image://skin/progress" }, pictures: [20, 10] },
                { tag: "plain, pictures, vertical", kind: plainBar, props: { images: "image://skin/progress", orientation: Qt.Vertical }, pictures: [20, 10] },
                { tag: "ani, frame", kind: aniBar, props: { mainBitmap: "image://skin/main", foreBitmap: "image://skin/fore" }, pictures: [20, 10] },
                { tag: "ani, patterns", kind: aniBar, props: { mainBitmap: "image://skin/main", backBitmap: "image://skin/back" }, pictures: [4, 4] },
                { tag: "ani, patterns, vertical", kind: aniBar, props: { backBitmap: "image://skin/back", orientation: Qt.Vertical }, pictures: [4, 4] },
            ]
        }

        function test_implicit_size(data) {
            const style = styleSize()
            const bar = createTemporaryObject(data.kind, root, data.props)
            const length = data.pictures ? Math.max(style.length, data.pictures[0]) : style.length
            const thickness = data.pictures ? data.pictures[1] : style.thickness
            const standing = data.props.orientation === Qt.Vertical
            compare(bar.implicitWidth, standing ? thickness : length, "implicitWidth")
            compare(bar.implicitHeight, standing ? length : thickness, "implicitHeight")
            // Turned, the two swap; the pictures taken away, the style's again.
            bar.orientation = standing ? Qt.Horizontal : Qt.Vertical
            compare(bar.implicitWidth, standing ? length : thickness, "implicitWidth turned")
            compare(bar.implicitHeight, standing ? thickness : length, "implicitHeight turned")
            for (const key in data.props)
                if (key !== "orientation") bar[key] = ""
            bar.orientation = Qt.Horizontal
            compare(bar.implicitWidth, style.length, "implicitWidth without pictures")
            compare(bar.implicitHeight, style.thickness, "implicitHeight without pictures")
        }

        // A layout that fills the width leaves each bar its thickness, as it
        // leaves Qt's own.
        function test_a_layout_shows_every_bar() {
            const style = styleSize()
            const layout = createTemporaryObject(column, root)
            const thickness = [style.thickness, style.thickness, 10, style.thickness]
            for (let i = 0; i < thickness.length; ++i) {
                const bar = layout.children[i]
                compare(bar.width, 398, "bar " + i + " fills the width")
                compare(bar.height, thickness[i], "bar " + i + " is as thick as it shows")
            }
        }
    }
}
