// A Qt Quick Controls progress bar drawn as a TKestroAniProgress: the control
// keeps range, value, position, mirroring and accessibility; the content
// item paints. Every setting of the component is a property of the control.
import QtQuick
import QtQuick.Templates as T
import KestroProgress

/// \brief QML type (import KestroProgress): a Qt Quick Controls ProgressBar
/// drawn as KestroAniProgressWidget is: two scrolling patterns under a
/// translucent frame.
///
/// The control is Qt Quick Controls' ProgressBar (QtQuick.Templates,
/// https://doc.qt.io/qt-6/qml-qtquick-controls-progressbar.html): from, to,
/// value, position, visualPosition, indeterminate, mirroring, font, palette
/// and the screen reader's view are Qt's. Its content item paints the bar
/// through the render call the widgets use, at the window's device pixel
/// ratio. While indeterminate the done pattern scrolls over the whole bar.
/// Without pictures it draws a skin in the control's palette.
/// \snippet KestroAniProgressBar_snippet.qml bar
T.ProgressBar {
    id: control

    /// Where the caption goes (#textAlignment), with the component's
    /// numbers: QML needs keys that begin with a capital.
    /// \value AlignLeft (0) at the bar's start, after the #textXOffset inset.
    /// \value AlignRight (1) at the bar's end, before the inset.
    /// \value AlignCenter (2) centred on the bar, the default.
    /// \value AlignPosition (3) centred over the filled part, never
    /// narrower than the text.
    enum TextAlignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignPosition = 3 }

    /// type:url The done pattern, tiled from the bar's start up to the
    /// position: a local file, qrc: or image:// URL (an image provider of
    /// images or pixmaps), relative to the file that declares the bar.
    /// Default: empty. While none of the three pictures is given the bar
    /// draws the palette's skin; a URL that gives no picture (another
    /// scheme, such as http:, a file that cannot be read) leaves a warning
    /// naming it. A local or qrc: file's @2x (@3x ...) picture beside it is
    /// read for the window's scale as Qt's Image reads it, and again when
    /// the scale changes (so for all three pictures); it scrolls by one
    /// logical pixel a step, in its own device pixels.
    property alias mainBitmap: face.mainBitmap
    /// type:url The pattern of the rest of the bar, after the position;
    /// tiled and scrolled as #mainBitmap. Default: empty.
    property alias backBitmap: face.backBitmap
    /// type:url The frame laid over both patterns and the caption, drawn in
    /// three slices (#margin). Default: empty.
    property alias foreBitmap: face.foreBitmap
    /// type:int The corner size of the component's rounded outline, in
    /// pixels. Default: 0; negative values are stored as 0. A Qt Quick item
    /// is not cut to it: the frame's own transparency shapes the bar.
    property alias roundValue: face.roundValue
    /// type:int Columns at each end of the pictures drawn unstretched (the
    /// caps); the middle between them is stretched to the bar's length.
    /// Default: 0, the whole picture is stretched. Range: 0 up to half the
    /// width of the picture cut into caps; the bar draws with the margin held
    /// to that range (the pictures are always drawn whole), and the property
    /// keeps the value given. The skin drawn without pictures keeps its own
    /// caps of 3 pixels whatever is set.
    property alias margin: face.margin
    /// type:bool Whether the caption (#text) is drawn over the bar.
    /// Default: true. An indeterminate bar shows no caption either way.
    property alias showText: face.showText
    /// type:int Where the caption goes: one of TextAlignment. Default:
    /// AlignCenter. Other numbers are refused with a warning, and the
    /// property keeps its value.
    property alias textAlignment: face.textAlignment
    /// type:int The caption's inset from the bar's ends, in pixels.
    /// Default: 0, which keeps a left- or right-aligned caption just clear of
    /// the caps and the frame. Any other value is stored and used: a positive
    /// inset moves the caption in from its end; a negative one moves it out
    /// past the end, where it is cut off.
    property alias textXOffset: face.textXOffset
    /// type:bool Whether the caption is drawn with a drop shadow in
    /// #textShadowColor. Default: false. Reads back false where no shadowed
    /// text is drawn.
    property alias textShadow: face.textShadow
    /// type:color The colour of the caption's shadow. Default: white
    /// ("#ffffff"). It is drawn opaque: the alpha of a colour given here is
    /// not used.
    property alias textShadowColor: face.textShadowColor
    /// type:bool Whether the bar animates, stepping every #animInterval
    /// milliseconds on the window's frames while the bar and its window are
    /// shown (not minimised, not hidden). Default: false. An indeterminate
    /// bar animates whether or not this is set.
    property alias animated: face.animated
    /// type:int Milliseconds between animation steps. Default:
    /// 10. Values below 1 are stored as 1; a bar steps at most once a
    /// frame.
    property alias animInterval: face.animInterval
    /// type:int Qt.Horizontal (the default) or Qt.Vertical: a vertical bar
    /// stands up, turned a quarter, and fills from the bottom. Other values
    /// are refused with a warning and the bar keeps its orientation.
    property alias orientation: face.orientation
    /// type:string The caption as the bar shows it: the position as a whole
    /// percentage ("42%"), written in the control's locale; empty while
    /// indeterminate. Read-only.
    readonly property alias text: face.text
    /// type:string The built-in skin the bar wears, by name: one of
    /// skinNames() ("capsule", "slim", "flat-light", "flat-dark",
    /// "high-contrast"), the same names as the widgets'. Default: empty, for
    /// none. The bar draws the skin's striped variant (done pattern, rest pattern and frame; "capsule" and "slim" share the demo window's striped bar), and sets #margin; settings given after keep the skin.
    /// An unknown name is refused with a warning naming it and the known
    /// names, and the property keeps its value. Setting #mainBitmap, #backBitmap or #foreBitmap takes the
    /// skin off (the property becomes empty); a skin put on empties them.
    /// The pictures come at 1x and 2x and are the library's own, under its
    /// MIT licence.
    property alias skin: face.skin

    // As any Quick Controls control: from the content item, which takes the
    // style's ProgressBar's size, or the pictures' thickness and at least
    // that length (swapped when standing).
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // Declared as a child and named, so the control's properties can alias
    // the item's.
    contentItem: face

    /// The names of the built-in skins #skin takes, as a list of strings.
    function skinNames() {
        return face.skinNames()
    }

    KestroAniProgressPainter {
        id: face
        from: control.from
        to: control.to
        value: control.value
        position: control.position
        mirrored: control.mirrored
        indeterminate: control.indeterminate
        font: control.font
        locale: control.locale
        color: control.palette.window
        textColor: control.palette.windowText
        disabledColor: control.palette.disabled.window
        disabledTextColor: control.palette.disabled.windowText
        baseColor: control.palette.base
        highlightColor: control.palette.highlight
        midColor: control.palette.mid
    }
}
