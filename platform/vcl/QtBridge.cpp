#include "platform/vcl/QtBridge.h"

#include "platform/win/QtFont.h"

#include <climits>

namespace vcl {

// Widgets get the very font that text drawn through a device context gets,
// family substitution included, so labels and captions look alike.
QFont ToQFont(TFont* Font) {
    win::LOGFONTA lf{};
    if (win::GetObjectA(Font->Handle(), sizeof lf, &lf) == static_cast<int>(sizeof lf))
        return win::ToQFont(lf);
    QFont f(QString::fromStdString(Font->Name()));
    int h = Font->Height();
    if (h < 0)
        f.setPixelSize(h == INT_MIN ? INT_MAX : -h);
    else if (h > 0)
        f.setPixelSize(h);
    f.setBold(Font->Style().Contains(fsBold));
    f.setItalic(Font->Style().Contains(fsItalic));
    f.setUnderline(Font->Style().Contains(fsUnderline));
    f.setStrikeOut(Font->Style().Contains(fsStrikeOut));
    return f;
}

QColor ToQColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace vcl
