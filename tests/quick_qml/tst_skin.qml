// The built-in skins by name on both controls: the names, an unknown one
// refused with a warning, the skin's settings, pictures given by URL taking
// the skin off (and a skin emptying them), and the picture itself.
import QtQuick
import QtTest
import KestroProgress

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: plainBar
        KestroProgressBar { width: 200; height: 24; value: 0.5; showText: false }
    }
    Component {
        id: aniBar
        KestroAniProgressBar { width: 200; height: 24; value: 0.5; showText: false }
    }

    TestCase {
        name: "QuickSkins"
        when: windowShown

        readonly property var names: ["capsule", "slim", "flat-light", "flat-dark",
                                      "high-contrast"]

        function bars_data() {
            return [
                { tag: "plain", kind: plainBar, picture: "images", source: "image://skin/progress" },
                { tag: "ani", kind: aniBar, picture: "mainBitmap", source: "image://skin/main" },
            ]
        }

        function test_the_names_data() { return bars_data() }
        function test_the_names(data) {
            const bar = createTemporaryObject(data.kind, root)
            compare(bar.skin, "")
            compare(bar.skinNames(), names)
        }

        function test_an_unknown_name_is_refused_data() { return bars_data() }
        function test_an_unknown_name_is_refused(data) {
            const bar = createTemporaryObject(data.kind, root)
            bar.skin = "slim"
            const margin = bar.margin
            ignoreWarning(/skin: there is no built-in skin "Slim"; the skins are: capsule, slim, flat-light, flat-dark, high-contrast/)
            bar.skin = "Slim"
            compare(bar.skin, "slim")
            compare(bar.margin, margin)
        }

        function test_a_skin_brings_its_settings() {
            const bar = createTemporaryObject(plainBar, root)
            bar.skin = "slim"
            compare(bar.margin, 4)
            compare(bar.fillStyle, KestroProgressBar.Stretch)
            bar.skin = "capsule"
            compare(bar.margin, 12)
            compare(bar.fillStyle, KestroProgressBar.BitToBit)
            const ani = createTemporaryObject(aniBar, root)
            ani.skin = "flat-dark"
            compare(ani.margin, 6)
            // The skin's pictures give the natural thickness.
            compare(ani.implicitHeight >= 18, true)
        }

        function test_pictures_take_the_skin_off_data() { return bars_data() }
        function test_pictures_take_the_skin_off(data) {
            const bar = createTemporaryObject(data.kind, root)
            bar.skin = "flat-light"
            bar[data.picture] = data.source
            compare(bar.skin, "")
            // And a skin put on empties the pictures given.
            bar.skin = "high-contrast"
            compare(bar[data.picture], "")
        }

        function test_a_skin_shows_and_coming_off_shows_the_palettes_skin_data() {
            return bars_data()
        }
        function test_a_skin_shows_and_coming_off_shows_the_palettes_skin(data) {
            const bar = createTemporaryObject(data.kind, root)
            waitForRendering(bar)
            const before = grabImage(bar)
            bar.skin = "high-contrast"
            waitForRendering(bar)
            const worn = grabImage(bar)
            verify(!worn.equals(before))
            bar.skin = ""
            // The settings the skin brought stay; the fill style back as it
            // was, the palette's skin is what it was.
            if (data.tag === "plain") {
                compare(bar.fillStyle, KestroProgressBar.Stretch)
                bar.fillStyle = KestroProgressBar.BitToBit
            }
            waitForRendering(bar)
            verify(grabImage(bar).equals(before))
        }
    }
}
