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
                // The shadow is offered whatever the program's manifest asks.
                { tag: "shadow", kind: plainBar, property: "textShadow", value: true, stored: true },
                { tag: "ani shadow", kind: aniBar, property: "textShadow", value: true, stored: true },
            ]
        }

        function test_stored_values(data) {
            const bar = createTemporaryObject(data.kind, root)
            bar[data.property] = data.value
            compare(bar[data.property], data.stored)
        }

        // The bars the tests below write as a user would, in a file of the
        // user's: every warning about a bar points at the line where the
        // user wrote it, whether the bad value was written there or set
        // later, as Qt's own Image's warnings do.
        readonly property string userFile: "file:///home/user/app/Bars.qml"

        function userBar(type, written) {
            return createTemporaryQmlObject("import KestroProgress\n" + type + " {\n    "
                + (written || "") + "\n}\n", root, userFile)
        }

        // The engine names the root of a file after the file. (A regular
        // expression's source here writes "\\/" for "\/": the rows write
        // "[/]".)
        function atUsersLine(message) {
            const file = userFile.replace(/[.*+?^${}()|[\]\\\/]/g, "\\$&")
            return new RegExp("^" + file + ":2:1: QML [^:]+: " + message.source)
        }

        function test_out_of_range_enumerations_data() {
            return [
                { tag: "alignment 4", type: "KestroProgressBar", property: "textAlignment", value: 4, kept: 2, warning: /textAlignment: 4 is none/ },
                { tag: "alignment -1", type: "KestroAniProgressBar", property: "textAlignment", value: -1, kept: 2, warning: /textAlignment: -1 is none/ },
                { tag: "alignment 9, written", type: "KestroProgressBar", property: "textAlignment", value: 9, kept: 2, warning: /textAlignment: 9 is none/, written: true },
                { tag: "fill style 2", type: "KestroProgressBar", property: "fillStyle", value: 2, kept: 0, warning: /fillStyle: 2 is neither/ },
                { tag: "orientation 3", type: "KestroAniProgressBar", property: "orientation", value: 3, kept: Qt.Horizontal, warning: /orientation: 3 is neither/ },
                { tag: "orientation 5, written", type: "KestroProgressBar", property: "orientation", value: 5, kept: Qt.Horizontal, warning: /orientation: 5 is neither/, written: true },
                { tag: "orientation 5 when vertical", type: "KestroAniProgressBar", property: "orientation", value: 5, kept: Qt.Vertical, warning: /orientation: 5 is neither/, before: "orientation: Qt.Vertical" },
            ]
        }

        // A value that is none of the enumeration's is refused: the control
        // keeps the value it had and says so.
        function test_out_of_range_enumerations(data) {
            ignoreWarning(atUsersLine(data.warning))
            const bar = userBar(data.type, data.written ? data.property + ": " + data.value : data.before)
            verify(bar)
            if (!data.written) bar[data.property] = data.value
            compare(bar[data.property], data.kept)
            compare(bar.contentItem[data.property], data.kept, "the item shows what the control says")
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
            verify(bar[thickness] > 0, "no picture: the style's thickness")
        }

        function test_bad_pictures_warn_data() {
            return [
                { tag: "missing file", type: "KestroProgressBar", property: "images", url: skinFolder + "missing.png", warning: /images: cannot read file:.*missing\.png/ },
                { tag: "missing file, written", type: "KestroProgressBar", property: "images", url: skinFolder + "missing.png", warning: /images: cannot read file:.*missing\.png/, written: true },
                { tag: "not a picture", type: "KestroAniProgressBar", property: "mainBitmap", url: Qt.resolvedUrl("tst_properties.qml"), warning: /mainBitmap: cannot read file:.*tst_properties\.qml/ },
                { tag: "unknown provider", type: "KestroAniProgressBar", property: "foreBitmap", url: "image://nobody/x", warning: /foreBitmap: cannot read image:[/][/]nobody[/]x: no image provider "nobody"/ },
                { tag: "unknown picture, written", type: "KestroAniProgressBar", property: "backBitmap", url: "image://skin/unknown", warning: /backBitmap: cannot read image:[/][/]skin[/]unknown/, written: true },
                { tag: "remote", type: "KestroProgressBar", property: "images", url: "https://example.org/skin.png", warning: /images: cannot read https:.*only local files/ },
            ]
        }

        function test_bad_pictures_warn(data) {
            ignoreWarning(atUsersLine(data.warning))
            const bar = userBar(data.type, data.written ? data.property + ": \"" + data.url + "\"" : "")
            verify(bar)
            if (!data.written) bar[data.property] = data.url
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
