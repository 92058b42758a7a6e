// A Qt Quick Controls progress bar drawn as a TKestroProgress: the control
// keeps range, value, position, mirroring and accessibility; the content
// item paints. Every setting of the component is a property of the control.
import QtQuick
import QtQuick.Templates as T
import KestroProgress

/// \brief QML type (import KestroProgress): a Qt Quick Controls ProgressBar
/// drawn as KestroProgressWidget is: one picture holding the track above the
/// fill.
///
/// The control is Qt Quick Controls' ProgressBar (QtQuick.Templates,
/// https://doc.qt.io/qt-6/qml-qtquick-controls-progressbar.html): from, to,
/// value, position, visualPosition, indeterminate, mirroring, font, palette
/// and the screen reader's view are Qt's. Its content item paints the bar
/// through the render call the widgets use, at the window's device pixel
/// ratio, so the same settings give the same pixels. Without #images it
/// draws a skin in the control's palette (base, highlight, mid, windowText).
/// A bar lying flat is mirrored by LayoutMirroring; a vertical bar always
/// fills from the bottom.
/// \snippet KestroProgressBar_snippet.qml bar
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
    /// How the fill's picture meets the position (#fillStyle), with the
    /// component's numbers.
    /// \value BitToBit (0) the fill's picture is uncovered in place, its caps
    /// at their final places; the default.
    /// \value Stretch (1) all of the fill's picture is squeezed into the
    /// filled part.
    enum FillStyle { BitToBit = 0, Stretch = 1 }

    /// type:url One picture holding two stacked images of the same size, the
    /// track above and the fill below: a local file, qrc: or image:// URL
    /// (an image provider of images or pixmaps), relative to the file that
    /// declares the bar. Default: empty, the palette's skin. A URL that gives
    /// no picture (another scheme, such as http:, a file that cannot be
    /// read) leaves a warning naming it, and the skin is drawn. As Qt's
    /// Image does, a local or qrc: file name.png is read as name@2x.png
    /// (or @3x ...) where that file lies beside it and fits the window's
    /// scale (the scale rounded up, else the next lower one), again when
    /// the window's scale changes: a picture of its size divided by N.
    /// Sizes and #margin count logical pixels; the device pixels come from
    /// the file's own.
    property alias images: face.images
    /// type:int How the fill meets the position: one of FillStyle. Default:
    /// BitToBit. Other numbers are refused with a warning, and the property
    /// keeps its value.
    property alias fillStyle: face.fillStyle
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
    /// 100. Values below 1 are stored as 1; a bar steps at most once a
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
    /// none. The bar draws the skin's two stacked images, and sets #margin and #fillStyle; settings given after keep the skin.
    /// An unknown name is refused with a warning naming it and the known
    /// names, and the property keeps its value. Setting #images takes the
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

    KestroProgressPainter {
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
