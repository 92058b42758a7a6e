// "--progress": TKestroProgress in both fill styles at telling positions,
// each caption alignment, shadow on and off, and a pulse frame, in the demo's
// artwork.
#include "controls/KestroProgress.h"
#include "platform/win/Manifest.h"
#include "tools/snapshot/Snapshot.h"

#include "tools/artgen/Artwork.h"
#include "tools/artgen/DemoForm.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using KP = TKestroProgress;

// Keeps a bar's pictures with the settings that belong to them, so that the capsule's images are
// not drawn with the slim bar's margin or font.
struct TLook {
    std::shared_ptr<vcl::TBitmap> Images;
    artgen::BarSettings Settings;
};

std::shared_ptr<vcl::TBitmap> FromArtwork(const vcl::bmp::Image& Image) {
    auto b = std::make_shared<vcl::TBitmap>();
    b->LoadFromBytes(vcl::bmp::Encode(Image));
    return b;
}

TLook CapsuleLook() {
    return {FromArtwork(artgen::CapsuleImages()), artgen::kCapsuleBar};
}

TLook SlimLook() {
    return {FromArtwork(artgen::SlimBarImages()), artgen::kSlimBar};
}

struct TBarSetup {
    // Has to stay the first member: TBarSetup s{capsule} fills it by position and leaves the
    // others at their defaults.
    TLook Look;
    KP::EProgressStyle Style = KP::psBitToBit;
    int Position = artgen::kStartPosition;
    KP::ETextAlignment Alignment = KP::ptaPosition;
    bool Shadow = false;
    int PulseTicks = 0;
    bool ShowText = true;
};

// Applies one setup to a new control, runs its pulse ticks if there are any, and wraps it in a
// scene. The lambda shares ownership of the control, which therefore lives until the sheet is
// gone.
snapshot::TScene Bar(const std::string& Label, const TBarSetup& Setup) {
    // The control is made when the sheet is drawn and kept alive with the scene.
    auto bar = std::make_shared<KP>(nullptr);
    const artgen::BarSettings& s = Setup.Look.Settings;
    bar->SetBounds(0, 0, s.Width, s.Height);
    bar->SetColor(vcl::clBtnFace);
    bar->SetImages(Setup.Look.Images.get());
    bar->SetMargin(s.Margin);
    bar->SetTextXOffset(s.TextXOffset);
    bar->SetTextShadowColor(static_cast<vcl::TColor>(s.TextShadowColor));
    bar->Font()->SetName("Segoe UI");
    bar->Font()->SetHeight(s.FontHeight);
    bar->Font()->SetColor(static_cast<vcl::TColor>(s.FontColor));
    bar->SetStyle(Setup.Style);
    bar->SetTextAlignment(Setup.Alignment);
    bar->SetPosition(Setup.Position);
    bar->SetShowText(Setup.ShowText);
    bar->SetTextShadow(Setup.Shadow);
    if (Setup.PulseTicks > 0) {
        // Animation is switched on first, then the handler is called directly, so the pulse stands
        // at a fixed step whatever time has passed.
        bar->SetAnimated(true);
        for (int i = 0; i < Setup.PulseTicks; ++i)
            bar->OnMoveTimer(nullptr);
    }
    std::string label = Label;
    // The property is read back after it was set: if the control did not keep the shadow, the
    // label says so, and a plain caption is not mistaken for a shadowed one.
    if (Setup.Shadow && !bar->TextShadow()) label += " (shadowed text unavailable)";
    return {label, bar->Width(), bar->Height(),
            [bar](win::HDC DC, int X, int Y) { bar->PaintTo(DC, X, Y); }};
}

// Anything but psStretch is named psBitToBit, which is enough for the two styles drawn here.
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
    // Two styles at six positions make 12 pictures: both ends of the range, values close to them
    // (5 and 345), and two in between.
    for (KP::EProgressStyle style : {KP::psBitToBit, KP::psStretch})
        for (int pos : {0, 5, 20, 118, 345, 350}) {
            TBarSetup s{capsule};
            s.Style = style;
            s.Position = pos;
            // The 350 and the margin in this label are plain text, not read from the settings, so
            // they must be changed by hand along with the demo's values. The same goes for the
            // numbers in the labels further down.
            sheet.push_back(Bar(std::string(StyleName(style)) + ", Position " +
                                    std::to_string(pos) + " of 350, Margin 12",
                                s));
        }
    // Indexed by the enum's numeric value, so the names must stand in the order in which
    // ETextAlignment declares them: a = 2 is cast to an alignment and labelled ptaCenter.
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
        // The label's claim about the faintest frame depends on this tick count and on the
        // control's pulse steps; if either changes, both lines need another look.
        s.PulseTicks = 20;
        sheet.push_back(Bar("psBitToBit, Position 280, pulse at its faintest (alpha 55)", s));
    }
    const TLook slim = SlimLook();
    for (KP::EProgressStyle style : {KP::psStretch, KP::psBitToBit}) {
        // Position is left at kStartPosition, which the label gives as 118.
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
