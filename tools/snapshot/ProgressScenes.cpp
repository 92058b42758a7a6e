// "--progress": TKestroProgress in both fill styles at telling positions,
// each caption alignment, shadow on and off, and a pulse frame. Uses the
// demo's artwork when the artwork library is built in, else a crafted pair.
#include "controls/KestroProgress.h"
#include "platform/win/Manifest.h"
#include "tools/snapshot/Snapshot.h"

#ifdef PD_HAVE_ARTGEN
#include "tools/artgen/Artwork.h"
#endif

#include <cstdint>
#include <memory>
#include <string>

namespace {

using KP = TKestroProgress;

struct TLook {
    std::shared_ptr<vcl::TBitmap> Images;
    int Margin;
    int TextXOffset;
    vcl::TColor FontColor;
    int FontHeight;
    vcl::TColor ShadowColor;
};

#ifdef PD_HAVE_ARTGEN
std::shared_ptr<vcl::TBitmap> FromArtwork(const vcl::bmp::Image& Image) {
    auto b = std::make_shared<vcl::TBitmap>();
    b->LoadFromBytes(vcl::bmp::Encode(Image));
    return b;
}
#endif

#ifndef PD_HAVE_ARTGEN
// Without the demo artwork: a grey track and a blue fill, 28 x 40, with
// darker one-pixel rims and clear corners, premultiplied.
std::shared_ptr<vcl::TBitmap> CraftedImages() {
    auto b = std::make_shared<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(28, 40);
    for (int y = 0; y < 40; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        const bool fill = y >= 20;
        const int ry = y % 20;
        for (int x = 0; x < 28; ++x) {
            const bool corner = (x == 0 || x == 27) && (ry == 0 || ry == 19);
            const bool rim = x == 0 || x == 27 || ry == 0 || ry == 19;
            const int shade = 40 + (19 - ry) * 5; // lighter at the top
            int r = fill ? 30 : 150 + shade / 2, g = fill ? 90 + shade : 150 + shade / 2,
                bl = fill ? 200 + shade / 4 : 160 + shade / 2;
            if (rim) r /= 2, g /= 2, bl /= 2;
            const int a = corner ? 0 : 255;
            row[x * 4 + 0] = static_cast<std::uint8_t>(bl * a / 255);
            row[x * 4 + 1] = static_cast<std::uint8_t>(g * a / 255);
            row[x * 4 + 2] = static_cast<std::uint8_t>(r * a / 255);
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return b;
}
#endif

TLook CapsuleLook() {
#ifdef PD_HAVE_ARTGEN
    return {FromArtwork(artgen::CapsuleImages()), 12, 5, 5322270, -12, 16118249};
#else
    return {CraftedImages(), 12, 5, 5322270, -12, 16118249};
#endif
}

TLook SlimLook() {
#ifdef PD_HAVE_ARTGEN
    return {FromArtwork(artgen::SlimBarImages()), 4, 4, 6244142, -11, 15788509};
#else
    return {CraftedImages(), 4, 4, 6244142, -11, 15788509};
#endif
}

struct TBarSetup {
    TLook Look;
    KP::EProgressStyle Style = KP::psBitToBit;
    int Position = 118;
    KP::ETextAlignment Alignment = KP::ptaPosition;
    bool Shadow = false;
    int PulseTicks = 0;
    bool ShowText = true;
};

snapshot::TScene Bar(const std::string& Label, const TBarSetup& Setup) {
    // The control is made when the sheet is drawn and kept alive with the scene.
    auto bar = std::make_shared<KP>(nullptr);
    bar->SetBounds(0, 0, 350, 20);
    bar->SetColor(vcl::clBtnFace);
    bar->SetImages(Setup.Look.Images.get());
    bar->SetMargin(Setup.Look.Margin);
    bar->SetTextXOffset(Setup.Look.TextXOffset);
    bar->SetTextShadowColor(Setup.Look.ShadowColor);
    bar->Font()->SetName("Segoe UI");
    bar->Font()->SetHeight(Setup.Look.FontHeight);
    bar->Font()->SetColor(Setup.Look.FontColor);
    bar->SetStyle(Setup.Style);
    bar->SetTextAlignment(Setup.Alignment);
    bar->SetPosition(Setup.Position);
    bar->SetShowText(Setup.ShowText);
    bar->SetTextShadow(Setup.Shadow);
    if (Setup.PulseTicks > 0) {
        bar->SetAnimated(true);
        for (int i = 0; i < Setup.PulseTicks; ++i)
            bar->OnMoveTimer(nullptr);
    }
    std::string label = Label;
    if (Setup.Shadow && !bar->TextShadow()) label += " (shadowed text unavailable)";
    return {label, bar->Width(), bar->Height(),
            [bar](win::HDC DC, int X, int Y) { bar->PaintTo(DC, X, Y); }};
}

const char* StyleName(KP::EProgressStyle S) {
    return S == KP::psStretch ? "psStretch" : "psBitToBit";
}

snapshot::TSheet ProgressSheet() {
    // The demo program asks for the common controls that offer shadowed
    // text; render as it would run.
    win::testing::SetManifestOverride(R"(<?xml version="1.0" encoding="UTF-8"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0"><dependency><dependentAssembly>
<assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
 processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
</dependentAssembly></dependency></assembly>)");
    win::testing::ResetModules();

    const TLook capsule = CapsuleLook();
    snapshot::TSheet sheet;
    for (KP::EProgressStyle style : {KP::psBitToBit, KP::psStretch})
        for (int pos : {0, 5, 20, 118, 345, 350}) {
            TBarSetup s{capsule};
            s.Style = style;
            s.Position = pos;
            sheet.push_back(Bar(std::string(StyleName(style)) + ", Position " +
                                    std::to_string(pos) + " of 350, Margin 12",
                                s));
        }
    const char* names[] = {"ptaLeft", "ptaRight", "ptaCenter", "ptaPosition"};
    for (int a = 0; a < 4; ++a)
        for (bool shadow : {false, true}) {
            TBarSetup s{capsule};
            s.Alignment = static_cast<KP::ETextAlignment>(a);
            s.Shadow = shadow;
            sheet.push_back(Bar(
                std::string(names[a]) + (shadow ? ", shadow" : ", plain") + ", TextXOffset 5", s));
        }
    {
        TBarSetup s{capsule};
        s.Position = 280;
        s.PulseTicks = 20;
        sheet.push_back(Bar("psBitToBit, Position 280, pulse at its faintest (alpha 55)", s));
    }
    const TLook slim = SlimLook();
    for (KP::EProgressStyle style : {KP::psStretch, KP::psBitToBit}) {
        TBarSetup s{slim};
        s.Style = style;
        s.Shadow = true;
        sheet.push_back(Bar(
            std::string("slim bar, ") + StyleName(style) + ", Position 118, Margin 4, shadow", s));
    }
    return sheet;
}

const bool Registered = snapshot::AddSheet(
    "progress", "TKestroProgress: styles, positions, alignments, shadow, pulse", ProgressSheet);

} // namespace
