// The component's settings as properties of the controls: their defaults,
// the components' own rules on stored values, the enumerations by name, and
// pictures read from a file, from an image provider, or not at all.
import QtQuick
import QtTest
import KestroProgress

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: plainBar
        KestroProgressBar {}
    }
    Component {
        id: aniBar
        KestroAniProgressBar {}
    }

    TestCase {
        name: "QuickProperties"

        function test_defaults_data() {
            return [
                { tag: "plain", kind: plainBar, interval: 100 },
                { tag: "ani", kind: aniBar, interval: 10 },
            ]
        }

        function test_defaults(data) {
            const bar = createTemporaryObject(data.kind, root)
            compare(bar.showText, true)
            compare(bar.animated, false)
            compare(bar.textShadow, false)
            compare(bar.margin, 0)
            compare(bar.textXOffset, 0)
            compare(bar.animInterval, data.interval)
            compare(bar.textAlignment, KestroProgressBar.AlignCenter)
            compare(bar.textShadowColor, Qt.rgba(1, 1, 1, 1))
            compare(bar.orientation, Qt.Horizontal)
        }

        function test_enumerations_carry_the_components_numbers() {
            compare(KestroProgressBar.AlignLeft, 0)
            compare(KestroProgressBar.AlignRight, 1)
            compare(KestroProgressBar.AlignCenter, 2)
            compare(KestroProgressBar.AlignPosition, 3)
            compare(KestroAniProgressBar.AlignLeft, 0)
            compare(KestroAniProgressBar.AlignPosition, 3)
            compare(KestroProgressBar.BitToBit, 0)
            compare(KestroProgressBar.Stretch, 1)
        }

        function test_stored_values_data() {
            return [
                { tag: "interval below 1", kind: plainBar, property: "animInterval", value: 0, stored: 1 },
                { tag: "interval negative", kind: aniBar, property: "animInterval", value: -20, stored: 1 },
                { tag: "interval", kind: aniBar, property: "animInterval", value: 35, stored: 35 },
                { tag: "round negative", kind: aniBar, property: "roundValue", value: -4, stored: 0 },
                { tag: "round", kind: aniBar, property: "roundValue", value: 6, stored: 6 },
                { tag: "margin", kind: plainBar, property: "margin", value: 7, stored: 7 },
                { tag: "offset", kind: aniBar, property: "textXOffset", value: -3, stored: -3 },
                { tag: "stretch", kind: plainBar, property: "fillStyle", value: KestroProgressBar.Stretch, stored: 1 },
                { tag: "position", kind: aniBar, property: "textAlignment", value: KestroAniProgressBar.AlignPosition, stored: 3 },
                { tag: "vertical", kind: plainBar, property: "orientation", value: Qt.Vertical, stored: Qt.Vertical },
            ]
        }

        function test_stored_values(data) {
            const bar = createTemporaryObject(data.kind, root)
            bar[data.property] = data.value
            compare(bar[data.property], data.stored)
        }

        function test_out_of_range_enumerations_data() {
            return [
                { tag: "alignment 4", kind: plainBar, property: "textAlignment", value: 4, kept: 2, warning: /textAlignment: 4 is none/ },
                { tag: "alignment -1", kind: aniBar, property: "textAlignment", value: -1, kept: 2, warning: /textAlignment: -1 is none/ },
                { tag: "fill style 2", kind: plainBar, property: "fillStyle", value: 2, kept: 0, warning: /fillStyle: 2 is neither/ },
                { tag: "orientation 3", kind: aniBar, property: "orientation", value: 3, kept: Qt.Horizontal, warning: /orientation: 3 is neither/, item: true },
            ]
        }

        function test_out_of_range_enumerations(data) {
            const bar = createTemporaryObject(data.kind, root)
            ignoreWarning(data.warning)
            bar[data.property] = data.value
            // The control's orientation is its own; the item keeps what it
            // can show.
            compare((data.item ? bar.contentItem : bar)[data.property], data.kept)
        }

        // A bar takes the height of one of its two stacked images as its
        // thickness, lying flat or standing.
        function test_images_data() {
            return [
                { tag: "provider", url: "image://skin/progress", orientation: Qt.Horizontal },
                { tag: "file", url: skinFolder + "progress.png", orientation: Qt.Horizontal },
                { tag: "provider, vertical", url: "image://skin/progress", orientation: Qt.Vertical },
            ]
        }

        function test_images(data) {
            const bar = createTemporaryObject(plainBar, root, { images: data.url, orientation: data.orientation })
            const thickness = data.orientation === Qt.Horizontal ? "implicitHeight" : "implicitWidth"
            compare(bar[thickness], 10)
            bar.images = ""
            compare(bar[thickness], 0, "no picture, no thickness")
        }

        function test_bad_pictures_warn_data() {
            return [
                { tag: "missing file", kind: plainBar, property: "images", url: skinFolder + "missing.png", warning: /images: cannot read file:.*missing\.png/ },
                { tag: "not a picture", kind: aniBar, property: "mainBitmap", url: Qt.resolvedUrl("tst_properties.qml"), warning: /mainBitmap: cannot read file:.*tst_properties\.qml/ },
                { tag: "unknown provider", kind: aniBar, property: "foreBitmap", url: "image://nobody/x", warning: /foreBitmap: cannot read image:\/\/nobody\/x: no image provider "nobody"/ },
                { tag: "unknown picture", kind: aniBar, property: "backBitmap", url: "image://skin/unknown", warning: /backBitmap: cannot read image:\/\/skin\/unknown/ },
                { tag: "remote", kind: plainBar, property: "images", url: "https://example.org/skin.png", warning: /images: cannot read https:.*only local files/ },
            ]
        }

        function test_bad_pictures_warn(data) {
            const bar = createTemporaryObject(data.kind, root)
            ignoreWarning(data.warning)
            bar[data.property] = data.url
            compare(bar[data.property], data.url, "the URL reads back as set")
        }

        // A relative URL is read from where the control was written, not from
        // the module's own folder.
        function test_relative_url_resolves_where_written() {
            ignoreWarning(/images: cannot read file:\/\/.*\/tests\/quick_qml\/quick_rel\/missing\.png: /)
            const bar = createTemporaryQmlObject(
                "import KestroProgress; KestroProgressBar { images: \"quick_rel/missing.png\" }",
                root, Qt.resolvedUrl("tst_properties.qml").toString())
            verify(bar)
        }
    }
}
