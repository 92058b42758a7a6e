// Both controls are Qt Quick Controls progress bars: range, value, position
// and visual position follow the template's rules, mirroring comes from
// LayoutMirroring (which a right-to-left program sets), and the content item shows the
// control's position, mirroring and busy state with the caption the control
// words.
import QtQuick
import QtQuick.Templates as T
import QtTest
import KestroProgress

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: plainBar
        KestroProgressBar { width: 200; height: 10 }
    }
    Component {
        id: aniBar
        KestroAniProgressBar { width: 200; height: 10 }
    }

    TestCase {
        name: "QuickRange"

        function make(kind, props) {
            const bar = createTemporaryObject(kind === "plain" ? plainBar : aniBar, root, props)
            verify(bar)
            return bar
        }

        function kinds_data(rows) {
            let out = []
            for (const kind of ["plain", "ani"])
                for (const row of rows) {
                    let r = Object.assign({}, row)
                    r.tag = kind + ": " + row.tag
                    r.kind = kind
                    out.push(r)
                }
            return out
        }

        function test_range_data() {
            return kinds_data([
                { tag: "inside", from: 0, to: 100, value: 42, kept: 42, position: 0.42, caption: "42%" },
                { tag: "below", from: 0, to: 100, value: -5, kept: 0, position: 0, caption: "0%" },
                { tag: "above", from: 0, to: 100, value: 250, kept: 100, position: 1, caption: "100%" },
                { tag: "offset", from: 10, to: 20, value: 15, kept: 15, position: 0.5, caption: "50%" },
                { tag: "negative", from: -50, to: 50, value: 0, kept: 0, position: 0.5, caption: "50%" },
                { tag: "fraction", from: 0, to: 1, value: 0.333, kept: 0.333, position: 0.333, caption: "33%" },
                { tag: "rounds half up", from: 0, to: 200, value: 1, kept: 1, position: 0.005, caption: "1%" },
                { tag: "inverted", from: 100, to: 0, value: 58, kept: 58, position: 0.42, caption: "42%" },
                { tag: "inverted above", from: 100, to: 0, value: 130, kept: 100, position: 0, caption: "0%" },
                { tag: "inverted below", from: 100, to: 0, value: -1, kept: 0, position: 1, caption: "100%" },
                { tag: "empty range", from: 5, to: 5, value: 7, kept: 5, position: 0, caption: "0%" },
            ])
        }

        function test_range(data) {
            const bar = make(data.kind, { from: data.from, to: data.to, value: data.value })
            compare(bar.value, data.kept, "value kept inside the range")
            fuzzyCompare(bar.position, data.position, 1e-9)
            fuzzyCompare(bar.visualPosition, data.position, 1e-9)
            fuzzyCompare(bar.contentItem.position, data.position, 1e-9)
            compare(bar.contentItem.from, data.from)
            compare(bar.contentItem.to, data.to)
            compare(bar.contentItem.value, data.kept)
            compare(bar.text, data.caption)
        }

        function test_range_changes_keep_value_inside_data() {
            return kinds_data([{ tag: "moves" }])
        }

        // A range set after the value takes the value with it, and the item
        // follows every step.
        function test_range_changes_keep_value_inside(data) {
            const bar = make(data.kind, { from: 0, to: 100, value: 80 })
            bar.to = 50
            compare(bar.value, 50)
            compare(bar.text, "100%")
            bar.from = 60
            bar.to = 100
            compare(bar.value, 60)
            compare(bar.contentItem.value, 60)
            compare(bar.text, "0%")
            bar.value = 70
            fuzzyCompare(bar.contentItem.position, 0.25, 1e-9)
            compare(bar.text, "25%")
        }

        function test_mirroring_data() {
            return kinds_data([
                { tag: "left to right", mirror: false, locale: "en_GB", mirrored: false, caption: "30%" },
                { tag: "LayoutMirroring", mirror: true, locale: "en_GB", mirrored: true, caption: "30%" },
                // Qt Quick mirrors by LayoutMirroring alone (a right-to-left
                // program sets it from Qt.application.layoutDirection); the
                // picture must agree with visualPosition, so a locale alone
                // mirrors neither.
                { tag: "right-to-left locale alone", mirror: false, locale: "ar_EG", mirrored: false, caption: "\u0663\u0660%" },
                { tag: "right-to-left locale, mirrored", mirror: true, locale: "ar_EG", mirrored: true, caption: "\u0663\u0660%" },
            ])
        }

        function test_mirroring(data) {
            const bar = make(data.kind, { from: 0, to: 100, value: 30, locale: Qt.locale(data.locale) })
            bar.LayoutMirroring.enabled = data.mirror
            compare(bar.mirrored, data.mirrored)
            compare(bar.contentItem.mirrored, data.mirrored)
            fuzzyCompare(bar.position, 0.3, 1e-9)
            fuzzyCompare(bar.visualPosition, data.mirrored ? 0.7 : 0.3, 1e-9)
            // The caption is the position, mirrored or not, in the control's
            // digits.
            compare(bar.text, data.caption)
        }

        function test_mirroring_inherited_data() {
            return kinds_data([{ tag: "from the parent" }])
        }

        // LayoutMirroring set on a parent with childrenInherit reaches the
        // bar and its picture.
        function test_mirroring_inherited(data) {
            const holder = createTemporaryQmlObject(
                "import QtQuick; Item { LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true }",
                root)
            const bar = make(data.kind, { parent: holder, value: 0.25 })
            verify(bar.mirrored)
            verify(bar.contentItem.mirrored)
            fuzzyCompare(bar.visualPosition, 0.75, 1e-9)
            holder.LayoutMirroring.enabled = false
            verify(!bar.contentItem.mirrored)
        }

        function test_indeterminate_data() {
            return kinds_data([{ tag: "on and off" }])
        }

        function test_indeterminate(data) {
            const bar = make(data.kind, { from: 0, to: 10, value: 4 })
            verify(!bar.contentItem.indeterminate)
            bar.indeterminate = true
            verify(bar.contentItem.indeterminate)
            compare(bar.text, "", "a busy bar shows no caption")
            // The range is the control's still.
            fuzzyCompare(bar.position, 0.4, 1e-9)
            bar.indeterminate = false
            verify(!bar.contentItem.indeterminate)
            compare(bar.text, "40%")
        }

        function test_is_a_progress_bar_data() {
            return kinds_data([{ tag: "template" }])
        }

        function test_is_a_progress_bar(data) {
            const bar = make(data.kind, {})
            verify(bar instanceof T.ProgressBar)
            compare(bar.from, 0)
            compare(bar.to, 1)
            compare(bar.value, 0)
            verify(!bar.indeterminate)
            compare(bar.orientation, Qt.Horizontal)
        }
    }
}
