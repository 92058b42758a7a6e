// Colours and the system palette.
//
// System colours come from the running Qt palette where Qt has a real
// platform theme. On the offscreen and minimal platforms (tests, snapshots)
// and without an application object they are the classic Windows defaults,
// so pixels there do not depend on the machine.
#include "platform/vcl/Colors.h"
#include "platform/vcl/SysUtils.h"

#include <QGuiApplication>
#include <QPalette>

#include <cctype>
#include <cstdio>

namespace vcl {

// ---- colours --------------------------------------------------------------

namespace {

struct ColorName {
    TColor Value;
    const char* Name;
};

constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

// Classic Windows defaults (Windows 7 standard scheme), 0x00BBGGRR by index.
constexpr TColor kClassicSysColors[31] = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0xD1B499, // 2 active caption
    0xDBCDBF, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xFCF7F4, // 11 inactive border
    0xABABAB, // 12 app workspace
    0xFF9933, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 gray text
    0x000000, // 18 button text
    0x544E43, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 info text
    0xE1FFFF, // 24 info background
    0x000000, // 25 (unused)
    0xCC6600, // 26 hot light
    0xEAD1B9, // 27 gradient active caption
    0xF2E4D7, // 28 gradient inactive caption
    0xFF9933, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

bool UsePlatformPalette() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

bool PaletteColor(int index, TColor& out) {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role;
    switch (index) {
    case 4:
    case 15:
    case 30:
        role = QPalette::Button;
        break;
    case 5:
        role = QPalette::Base;
        break;
    case 7:
    case 8:
        role = QPalette::WindowText;
        break;
    case 13:
    case 29:
        role = QPalette::Highlight;
        break;
    case 14:
        role = QPalette::HighlightedText;
        break;
    case 16:
        role = QPalette::Dark;
        break;
    case 17:
        group = QPalette::Disabled;
        role = QPalette::Text;
        break;
    case 18:
        role = QPalette::ButtonText;
        break;
    case 20:
        role = QPalette::Light;
        break;
    case 21:
        role = QPalette::Shadow;
        break;
    case 22:
        role = QPalette::Midlight;
        break;
    case 23:
        role = QPalette::ToolTipText;
        break;
    case 24:
        role = QPalette::ToolTipBase;
        break;
    case 26:
        role = QPalette::Link;
        break;
    default:
        return false;
    }
    const QColor c = QGuiApplication::palette().color(group, role);
    out = static_cast<TColor>(static_cast<unsigned>(c.red()) |
                              (static_cast<unsigned>(c.green()) << 8) |
                              (static_cast<unsigned>(c.blue()) << 16));
    return true;
}

} // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    int index = static_cast<int>(static_cast<std::uint32_t>(Color) & 0xFF);
    TColor out = 0;
    if (UsePlatformPalette() && PaletteColor(index, out)) return out;
    if (index < static_cast<int>(std::size(kClassicSysColors))) return kClassicSysColors[index];
    return clBlack;
}

bool ColorToIdent(std::int64_t Color, std::string& Ident) {
    for (const auto& c : kColorNames) {
        if (c.Value == Color) {
            Ident = c.Name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const std::string& Ident, std::int64_t& Color) {
    for (const auto& c : kColorNames) {
        if (SameText(Ident, c.Name)) {
            Color = c.Value;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor Color) {
    std::string ident;
    if (ColorToIdent(Color, ident)) return ident;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(Color));
    return buf;
}

TColor StringToColor(const std::string& S) {
    std::int64_t v = 0;
    if (IdentToColor(S, v)) return static_cast<TColor>(v);
    std::string digits = S;
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        digits.erase(0, 1);
        base = 16;
    }
    if (digits.empty() || digits.size() > 11) throw Exception("'" + S + "' is not a valid colour");
    bool negative = base == 10 && digits[0] == '-';
    std::size_t i = negative ? 1 : 0;
    if (i == digits.size()) throw Exception("'" + S + "' is not a valid colour");
    std::int64_t acc = 0;
    for (; i < digits.size(); ++i) {
        int d;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[i])));
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            throw Exception("'" + S + "' is not a valid colour");
        acc = acc * base + d; // at most 11 digits: cannot overflow int64
    }
    if (negative) acc = -acc;
    // Hex covers the full 32 bits (system colours); decimal must fit TColor.
    if (base == 16) {
        if (acc > 0xFFFFFFFFLL) throw Exception("'" + S + "' is not a valid colour");
        return static_cast<TColor>(static_cast<std::uint32_t>(acc));
    }
    if (acc < INT32_MIN || acc > INT32_MAX) throw Exception("'" + S + "' is not a valid colour");
    return static_cast<TColor>(acc);
}

const TIdentMap& ColorIdents() {
    static const TIdentMap map{&IdentToColor, &ColorToIdent};
    return map;
}

win::COLORREF ToColorRef(TColor Color) {
    return static_cast<win::COLORREF>(ColorToRGB(Color)) & 0x00FFFFFFu;
}

} // namespace vcl
