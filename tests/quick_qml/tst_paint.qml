// The pictures: what the crafted skins show where, at the window's scale,
// mirrored, inverted, standing and busy; a change repaints once, and a bar
// nobody sees does no work.
import QtQuick
import QtQuick.Window
import QtTest
import KestroProgress

Item {
    id: root
    width: 420
    height: 260

    // The crafted skins' colours (tests/quick_skins.h).
    readonly property color trackLeft: "#c00000"
    readonly property color trackMiddle: "#00a000"
    readonly property color trackRight: "#0000c0"
    readonly property color fillLeft: "#f0f000"
    readonly property color fillMiddle: "#00e0e0"
    readonly property color fillRight: "#e000e0"
    readonly property color mainA: "#2040f0"
    readonly property color mainB: "#102080"
    readonly property color backA: "#a0a0a0"
    readonly property color backB: "#606060"
    readonly property color foreLeft: "#ff8000"
    readonly property color foreRight: "#8000ff"

    Component {
        id: plainBar
        KestroProgressBar {
            width: 200; height: 10
            images: "image://skin/progress"
            margin: 3
            showText: false
            palette.window: "white"
        }
    }
    Component {
        id: aniBar
        KestroAniProgressBar {
            width: 200; height: 10
            mainBitmap: "image://skin/main"
            backBitmap: "image://skin/back"
            foreBitmap: "image://skin/fore"
            margin: 3
            showText: false
            palette.window: "white"
        }
    }

    // No pictures: the skin drawn in the control's palette.
    Component {
        id: skinBar
        KestroProgressBar {
            width: 200; height: 12
            showText: false
            palette.window: "white"
            palette.base: "#fcf0d8"
            palette.highlight: "#2a9d4a"
            palette.mid: "#8a5a9a"
        }
    }
    Component {
        id: aniSkinBar
        KestroAniProgressBar {
            width: 200; height: 12
            showText: false
            palette.window: "white"
            palette.base: "#fcf0d8"
            palette.highlight: "#2a9d4a"
            palette.mid: "#8a5a9a"
        }
    }

    // A bar on a red scene: the scene shows wherever the bar's pictures
    // leave pixels uncovered.
    Component {
        id: overScene
        Rectangle {
            property alias bar: bar
            width: 200; height: 10
            color: "#ff0000"
            KestroProgressBar {
                id: bar
                anchors.fill: parent
                value: 0.5
                images: "image://skin/holed"
                showText: false
                palette.window: "white"
            }
        }
    }

    TestCase {
        name: "QuickPaint"
        when: windowShown

        function dpr() { return Screen.devicePixelRatio }

        function hex(c) { return String(c) }

        // The first picture is made before the first frame; a grab makes a
        // frame of its own.
        function settled(bar) {
            tryVerify(function() { return counters.renders(bar) > 0 }, 2000)
        }

        // The item's pixels: Qt Quick Test's grab at scale 1, the device
        // grab at any other.
        function grab(item) {
            return dpr() === 1 ? grabImage(item) : deviceGrabber.grab(item)
        }

        // Samples at logical (x, y): the device pixel under that point.
        function sample(img, x, y) {
            return hex(img.pixel(Math.floor(x * dpr()), Math.floor(y * dpr())))
        }

        function test_pixels_data() {
            return [
                { tag: "half", props: { value: 0.5 },
                  at: [[1, 5, "fillLeft"], [50, 5, "fillMiddle"], [98, 5, "fillMiddle"], [101, 5, "trackMiddle"], [150, 5, "trackMiddle"], [198, 5, "trackRight"]] },
                { tag: "empty", props: { value: 0 },
                  at: [[1, 5, "trackLeft"], [100, 5, "trackMiddle"], [198, 5, "trackRight"]] },
                { tag: "full", props: { value: 1 },
                  at: [[1, 5, "fillLeft"], [150, 5, "fillMiddle"], [198, 5, "fillRight"]] },
                { tag: "stretched", props: { value: 0.5, fillStyle: KestroProgressBar.Stretch },
                  at: [[1, 5, "fillLeft"], [50, 5, "fillMiddle"], [98, 5, "fillRight"], [101, 5, "trackMiddle"], [198, 5, "trackRight"]] },
                { tag: "inverted range", props: { from: 100, to: 0, value: 50 },
                  at: [[1, 5, "fillLeft"], [98, 5, "fillMiddle"], [101, 5, "trackMiddle"], [198, 5, "trackRight"]] },
                { tag: "mirrored", props: { value: 0.5, "LayoutMirroring.enabled": true },
                  at: [[1, 5, "trackRight"], [98, 5, "trackMiddle"], [101, 5, "fillMiddle"], [198, 5, "fillLeft"]] },
                { tag: "vertical", props: { value: 0.5, orientation: Qt.Vertical, width: 10, height: 200 },
                  at: [[5, 198, "fillLeft"], [5, 101, "fillMiddle"], [5, 98, "trackMiddle"], [5, 1, "trackRight"]] },
                // Standing, the bar fills from the bottom in either direction.
                { tag: "vertical, mirrored", props: { value: 0.5, orientation: Qt.Vertical, width: 10, height: 200, "LayoutMirroring.enabled": true },
                  at: [[5, 198, "fillLeft"], [5, 101, "fillMiddle"], [5, 98, "trackMiddle"], [5, 1, "trackRight"]] },
            ]
        }

        function test_pixels(data) {
            const bar = createTemporaryObject(plainBar, root)
            for (const key in data.props) {
                if (key === "LayoutMirroring.enabled") bar.LayoutMirroring.enabled = data.props[key]
                else bar[key] = data.props[key]
            }
            settled(bar)
            const img = grab(bar)
            compare(img.width, Math.round(bar.width * dpr()), "the picture has the window's scale")
            for (const [x, y, colour] of data.at)
                compare(sample(img, x, y), hex(root[colour]), colour + " at " + x + "," + y)
        }

        // The caps are Margin logical pixels wide at any scale: the last
        // device column of the cap and the first of the middle.
        function test_caps_at_the_windows_scale() {
            if (dpr() !== Math.floor(dpr()))
                skip("whole scales only: at others the cap's last column is the drawing's rounding")
            const bar = createTemporaryObject(plainBar, root, { value: 1 })
            settled(bar)
            const img = grab(bar)
            const edge = 3 * dpr()
            compare(hex(img.pixel(edge - 1, 5 * dpr())), hex(root.fillLeft))
            compare(hex(img.pixel(edge, 5 * dpr())), hex(root.fillMiddle))
            const right = img.width - edge
            compare(hex(img.pixel(right - 1, 5 * dpr())), hex(root.fillMiddle))
            compare(hex(img.pixel(right, 5 * dpr())), hex(root.fillRight))
        }

        // At scale 2 the caption is drawn in device pixels: somewhere under it
        // a 2x2 block is not one colour, which an enlarged 1x picture never
        // shows.
        function test_caption_is_crisp_at_scale_2() {
            if (dpr() < 2) skip("needs a window at scale 2 (QT_SCALE_FACTOR=2)")
            const bar = createTemporaryObject(plainBar, root, { value: 0.5, showText: true, height: 20 })
            settled(bar)
            const img = grab(bar)
            let fine = false
            for (let y = 0; y + 1 < img.height && !fine; y += 2)
                for (let x = 0; x + 1 < img.width && !fine; x += 2) {
                    const c = hex(img.pixel(x, y))
                    fine = c !== hex(img.pixel(x + 1, y)) || c !== hex(img.pixel(x, y + 1))
                        || c !== hex(img.pixel(x + 1, y + 1))
                }
            verify(fine, "the caption has detail finer than a logical pixel")
        }

        function test_ani_pixels_data() {
            return [
                { tag: "half", props: { value: 0.5 }, done: [20, 90], rest: [110, 180] },
                { tag: "mirrored", props: { value: 0.5, "LayoutMirroring.enabled": true }, done: [110, 180], rest: [20, 90] },
                { tag: "inverted range", props: { from: 10, to: 0, value: 5 }, done: [20, 90], rest: [110, 180] },
            ]
        }

        function test_ani_pixels(data) {
            const bar = createTemporaryObject(aniBar, root)
            for (const key in data.props) {
                if (key === "LayoutMirroring.enabled") bar.LayoutMirroring.enabled = data.props[key]
                else bar[key] = data.props[key]
            }
            settled(bar)
            const img = grab(bar)
            // The frame's caps lie over both ends, mirrored or not.
            compare(sample(img, 1, 5), hex(data.props["LayoutMirroring.enabled"] ? root.foreRight : root.foreLeft))
            const done = [hex(root.mainA), hex(root.mainB)]
            const rest = [hex(root.backA), hex(root.backB)]
            for (let x = data.done[0]; x < data.done[1]; x += 3)
                verify(done.indexOf(sample(img, x, 5)) >= 0, "done pattern at " + x + ": " + sample(img, x, 5))
            for (let x = data.rest[0]; x < data.rest[1]; x += 3)
                verify(rest.indexOf(sample(img, x, 5)) >= 0, "rest pattern at " + x + ": " + sample(img, x, 5))
        }

        // Without pictures the bar draws a track and a fill of its own in the
        // palette's colours, with an edge round the track; pictures taken
        // away again bring the skin back.
        function test_skin_without_pictures_data() {
            return [
                { tag: "plain", kind: skinBar, pictures: { images: "image://skin/progress" }, rest: ["trackMiddle"] },
                { tag: "ani", kind: aniSkinBar, pictures: { mainBitmap: "image://skin/main",
                  backBitmap: "image://skin/back", foreBitmap: "image://skin/fore" }, rest: ["backA", "backB"] },
            ]
        }

        function test_skin_without_pictures(data) {
            const bar = createTemporaryObject(data.kind, root, { value: 0.5 })
            settled(bar)
            function check(img) {
                const fill = Qt.color(sample(img, 50, 6)), track = Qt.color(sample(img, 150, 6))
                // The fill takes the highlight's hue, the track stays near the base.
                verify(Math.abs(fill.hsvHue - Qt.color("#2a9d4a").hsvHue) < 0.06, "fill " + fill)
                verify(fill.hsvSaturation > 0.3, "fill " + fill)
                verify(Math.abs(track.hslLightness - Qt.color("#fcf0d8").hslLightness) < 0.16, "track " + track)
                verify(sample(img, 98, 6) === hex(fill), "filled up to the value")
                verify(sample(img, 102, 6) !== hex(fill), "not beyond")
                verify(sample(img, 150, 0) !== hex(track), "an edge along the track")
                verify(sample(img, 199, 6) !== hex(track), "an edge at the end")
            }
            check(grab(bar))
            for (const key in data.pictures) bar[key] = data.pictures[key]
            const rest = data.rest.map(function(c) { return hex(root[c]) })
            const pictured = sample(grab(bar), 150, 6)
            verify(rest.indexOf(pictured) >= 0, "the pictures' rest at 150: " + pictured)
            for (const key in data.pictures) bar[key] = ""
            check(grab(bar))
        }

        // Busy: the whole bar is the done part and there is no caption.
        function test_indeterminate_fills_the_whole_bar_data() {
            return [
                { tag: "plain", kind: plainBar, colours: null },
                { tag: "ani", kind: aniBar, colours: ["mainA", "mainB"] },
            ]
        }

        function test_indeterminate_fills_the_whole_bar(data) {
            const bar = createTemporaryObject(data.kind, root, { value: 0.1, indeterminate: true, showText: true })
            settled(bar)
            const img = grab(bar)
            if (data.colours) {
                const done = data.colours.map(function(c) { return hex(root[c]) })
                for (let x = 20; x < 180; x += 3)
                    verify(done.indexOf(sample(img, x, 5)) >= 0, "done pattern at " + x + ": " + sample(img, x, 5))
            } else {
                // The pulse blends the fill over the track: one colour along
                // the whole middle, and not the track's.
                const c = sample(img, 20, 5)
                verify(c !== hex(root.trackMiddle), "filled")
                for (let x = 20; x < 180; x += 7)
                    compare(sample(img, x, 5), c, "one fill along the bar at " + x)
            }
            // Off again: the value's share, the rest after it.
            bar.indeterminate = false
            const rest = data.colours ? [hex(root.backA), hex(root.backB)] : [hex(root.trackMiddle)]
            const c = sample(grab(bar), 150, 5)
            verify(rest.indexOf(c) >= 0, "rest at 150: " + c)
        }

        // The item composes over the scene beneath it: no box in the
        // palette's window colour where the pictures leave pixels clear,
        // be it rows a picture leaves clear or the rows round pictures
        // thinner than the bar.
        function test_composes_over_the_scene_data() {
            return [
                { tag: "clear rows", height: 10, scene: [[50, 0], [150, 0], [50, 9], [150, 9]],
                  bar: [[50, 5, "fillMiddle"], [150, 5, "trackMiddle"]] },
                { tag: "thicker than the pictures", height: 16, scene: [[50, 0], [150, 0], [50, 15], [150, 15]],
                  bar: [[50, 8, "fillMiddle"], [150, 8, "trackMiddle"]] },
            ]
        }

        function test_composes_over_the_scene(data) {
            const scene = createTemporaryObject(overScene, root, { height: data.height })
            settled(scene.bar)
            const img = grab(scene)
            for (const [x, y, colour] of data.bar)
                compare(sample(img, x, y), hex(root[colour]), colour + " at " + x + "," + y)
            for (const [x, y] of data.scene)
                compare(sample(img, x, y), hex(scene.color), "the scene at " + x + "," + y)
        }

        function test_a_change_repaints_once_data() {
            return [
                { tag: "margin", change: { margin: 4 }, renders: 1 },
                { tag: "value", change: { value: 0.7 }, renders: 1 },
                { tag: "two at once", change: { margin: 5, value: 0.2 }, renders: 1 },
                { tag: "the same value", change: { value: 0.5, margin: 3 }, renders: 0 },
                { tag: "interval", change: { animInterval: 30 }, renders: 0 },
                { tag: "caption hidden", change: { showText: false }, renders: 0 },
                { tag: "caption shown", change: { showText: true }, renders: 1 },
                // As a layout resizes it: the size alone.
                { tag: "narrower", change: { width: 120 }, renders: 1 },
                { tag: "wider", change: { width: 260 }, renders: 1 },
            ]
        }

        function test_a_change_repaints_once(data) {
            const bar = createTemporaryObject(plainBar, root, { value: 0.5 })
            settled(bar)
            const before = counters.renders(bar)
            for (const key in data.change) bar[key] = data.change[key]
            // Several frames' time, so a second picture would have been made.
            wait(100)
            compare(counters.renders(bar) - before, data.renders)
            // The picture is the bar's size: its right cap at the bar's end.
            const img = grab(bar)
            compare(img.width, Math.round(bar.width * dpr()), "the picture has the bar's width")
            compare(sample(img, bar.width - 1, 5), hex(root.trackRight), "the right cap at the end")
        }

        // A hidden bar takes no step and makes no picture while the window
        // goes on drawing another animated bar; shown again, it steps.
        function test_invisible_bar_does_no_work_data() {
            return [ { tag: "plain", kind: plainBar }, { tag: "ani", kind: aniBar } ]
        }

        function test_invisible_bar_does_no_work(data) {
            const busy = createTemporaryObject(data.kind, root, { y: 100, animated: true, animInterval: 10 })
            const hidden = createTemporaryObject(data.kind, root, { y: 50, animated: true, animInterval: 10, visible: false })
            tryVerify(function() { return counters.steps(busy) > 3 }, 2000)
            const renders = counters.renders(hidden)
            const start = counters.steps(busy)
            tryVerify(function() { return counters.steps(busy) > start + 5 }, 2000)
            compare(counters.steps(hidden), 0)
            compare(counters.renders(hidden), renders)
            hidden.visible = true
            tryVerify(function() { return counters.steps(hidden) > 2 }, 2000)
        }

        // Steps come one per interval, not one per frame.
        function test_steps_follow_the_interval() {
            const bar = createTemporaryObject(aniBar, root, { animated: true, animInterval: 200 })
            tryVerify(function() { return counters.steps(bar) >= 1 }, 2000)
            const first = counters.steps(bar)
            wait(500)
            const steps = counters.steps(bar) - first
            verify(steps >= 1 && steps <= 3, steps + " steps in 500 ms at 200 ms")
        }
    }
}
