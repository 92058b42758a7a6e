// "--aniprogress": TKestroAniProgress at several animation phases, split at
// telling positions, with the frame overlay's caps, and in a rounded window,
// in the demo's artwork.
#include "controls/KestroAniProgress.h"
#include "platform/vcl/Forms.h"
#include "tools/snapshot/Snapshot.h"

#include "tools/artgen/Artwork.h"
#include "tools/artgen/DemoForm.h"

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using KAP = TKestroAniProgress;

// Size, margin, font and text settings are read from this one record, so the pictures follow the
// demo's stripe bar when it changes.
constexpr const artgen::BarSettings& kBar = artgen::kStripeBar;
constexpr int kW = kBar.Width;
constexpr int kH = kBar.Height;

struct TLook {
    std::shared_ptr<vcl::TBitmap> Main, Back, Fore;
};

std::shared_ptr<vcl::TBitmap> FromArtwork(const vcl::bmp::Image& Image) {
    auto b = std::make_shared<vcl::TBitmap>();
    b->LoadFromBytes(vcl::bmp::Encode(Image));
    return b;
}

TLook DemoLook() {
    return {FromArtwork(artgen::BlueStripeTile()), FromArtwork(artgen::GreyStripeTile()),
            FromArtwork(artgen::FrameOverlay())};
}

// AniSheet fills the first two members by position, as in TBarSetup{position, ticks}, so their
// order matters; the rest keep their defaults.
struct TBarSetup {
    int Position = artgen::kStartPosition;
    int Ticks = 0;
    int Margin = kBar.Margin;
    bool Overlay = true;
    bool ShowText = true;
};

// Dressed as the demo's bar.
void Dress(KAP& Bar, const TLook& Look, const TBarSetup& Setup) {
    Bar.SetBounds(0, 0, kW, kH);
    Bar.SetMainBitmap(Look.Main.get());
    Bar.SetBackBitmap(Look.Back.get());
    // Without the overlay the setter is not called at all, which leaves the property as the
    // constructor made it.
    if (Setup.Overlay) Bar.SetForeBitmap(Look.Fore.get());
    Bar.SetMargin(Setup.Margin);
    Bar.SetTextXOffset(kBar.TextXOffset);
    Bar.SetTextAlignment(KAP::ptaPosition);
    Bar.SetTextShadowColor(static_cast<vcl::TColor>(kBar.TextShadowColor));
    Bar.Font()->SetName("Segoe UI");
    Bar.Font()->SetHeight(kBar.FontHeight);
    if (kBar.FontItalic) Bar.Font()->SetStyle({vcl::fsItalic});
    Bar.Font()->SetColor(static_cast<vcl::TColor>(kBar.FontColor));
    Bar.SetPosition(Setup.Position);
    Bar.SetShowText(Setup.ShowText);
    // The timer handler is called directly, so the animation phase depends on the count alone and
    // the same setup gives the same picture on each run.
    for (int i = 0; i < Setup.Ticks; ++i)
        Bar.OnMoveTimer(nullptr);
}

// The settings are applied before this returns, so the caller may change Setup and reuse it for
// the next picture. The size is read back from the control after dressing.
snapshot::TScene Bar(const std::string& Label, const TLook& Look, const TBarSetup& Setup) {
    // The control is made when the sheet is drawn and kept alive with the scene.
    auto bar = std::make_shared<KAP>(nullptr);
    Dress(*bar, Look, Setup);
    return {Label, bar->Width(), bar->Height(),
            [bar](win::HDC DC, int X, int Y) { bar->PaintTo(DC, X, Y); }};
}

// The bar on a form, so that its window region clips it as on screen.
snapshot::TScene RoundedBar(const std::string& Label, const TLook& Look, int RoundValue) {
    auto form = std::make_shared<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, kW + 12, kH + 12);
    // The form is both owner and parent of the bar, so the scene's lambda holds only the form.
    auto* bar = new KAP(form.get());
    bar->SetParent(form.get());
    Dress(*bar, Look, TBarSetup{});
    // Dress puts the bar at (0, 0) with a default setup, so the move has to come after it. The
    // form is 12 larger than the bar each way, which leaves a border of 6 on every side.
    bar->SetBounds(6, 6, kW, kH);
    bar->SetRoundValue(RoundValue); // makes the windows and shapes the bar's
    return {Label, form->Width(), form->Height(),
            [form](win::HDC DC, int X, int Y) { form->PaintTo(DC, X, Y); }};
}

snapshot::TSheet AniSheet() {
    const TLook look = DemoLook();
    const int tile = look.Main->Width();
    snapshot::TSheet sheet;
    // The last two counts are the tile's width and one more, so the pattern can be compared with
    // the pictures for 0 and 1 ticks.
    for (int ticks : {0, 1, 4, 9, tile, tile + 1}) {
        // A second control gets the same number of ticks only to be asked for its offset; the
        // label thus shows the control's own figure and not one worked out here.
        KAP probe(nullptr);
        probe.SetMainBitmap(look.Main.get());
        for (int i = 0; i < ticks; ++i)
            probe.OnMoveTimer(nullptr);
        sheet.push_back(Bar("phase after " + std::to_string(ticks) + " ticks (pattern offset " +
                                std::to_string(probe.PatternOffset()) + " of " +
                                std::to_string(tile) + ")",
                            look, TBarSetup{artgen::kStartPosition, ticks}));
    }
    for (int pos : {0, 9, 118, 300, 350, 400}) {
        TBarSetup s;
        s.Position = pos;
        // The same three ticks for each position keep the phase equal, so the pictures differ by
        // position alone. 400 lies beyond the 350 named in the label.
        s.Ticks = 3;
        sheet.push_back(Bar("Position " + std::to_string(pos) + " of 350", look, s));
    }
    {
        TBarSetup s;
        s.Overlay = false;
        sheet.push_back(Bar("no overlay (caption over the bare patterns)", look, s));
        // The overlay is switched back on before the margins vary, as s carries over from the
        // picture above.
        s.Overlay = true;
        s.Margin = 0;
        sheet.push_back(Bar("overlay with Margin 0: whole frame stretched", look, s));
        s.Margin = 200;
        sheet.push_back(
            Bar("overlay with Margin 200: caps wider than the frame, nothing drawn", look, s));
    }
    // The cast fails when there is no application object or only a non-GUI one; the three pictures
    // that need real windows are then left out and the sheet has 15 instead of 18.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (int r : {0, 8, 17})
            sheet.push_back(RoundedBar(
                "rounded window, RoundValue " + std::to_string(r) + " (on a form)", look, r));
    }
    return sheet;
}

// Runs during static initialisation and only stores the builder; AniSheet itself is called when
// the mode is chosen.
const bool Registered = snapshot::AddSheet(
    "aniprogress",
    "TKestroAniProgress: animation phases, split positions, overlay caps, rounded window",
    AniSheet);

} // namespace
