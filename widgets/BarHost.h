// What both public widgets share behind their private implementation: one
// framework bar hosted in the widget (a child window of it that fills it),
// the widget's font and background handed on to the bar, picture and colour
// conversions, and the screen reader's view of the widget as the bar itself.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/WinControl.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace kestro {

class BarHost {
public:
    // Bar must have been made for Host (CreateParented); the caller keeps
    // owning it and deletes it before Host goes.
    BarHost(QWidget* Host, vcl::TWinControl* Bar);
    ~BarHost();
    BarHost(const BarHost&) = delete;
    BarHost& operator=(const BarHost&) = delete;

    // The host of a widget, or null: the screen reader's way in.
    static BarHost* Of(const QObject* Widget);

    QWidget* Host() const { return FHost; }
    vcl::TWinControl* Bar() const { return FBar; }

    // The bar fills the widget.
    void Resized();
    // The widget's font becomes the caption's font.
    void FontChanged();
    // With ParentColor, the bar's background follows the widget's window
    // colour as a framework parent would hand it down.
    void PaletteChanged();
    // Puts the named published property back to the default in the bar's
    // property table.
    void ResetProperty(const char* Name);
    // Tells a listening screen reader the bar's value changed.
    void ValueChanged();

private:
    QWidget* FHost;
    vcl::TWinControl* FBar;
};

// A picture in the form the bars draw from: 32 bits, alpha premultiplied. A
// null pixmap empties the bitmap. Visible to the other faces in the
// library's private interface.
KESTROPROGRESS_EXPORT void ToBitmap(const QPixmap& Pixmap, vcl::TBitmap& Bitmap);
KESTROPROGRESS_EXPORT QPixmap ToPixmap(const vcl::TBitmap& Bitmap);
KESTROPROGRESS_EXPORT vcl::TColor ToTColor(const QColor& Color);
KESTROPROGRESS_EXPORT QColor ToQColor(vcl::TColor Color);

} // namespace kestro
