// "--aniprogress": TKestroAniProgress at several animation phases, split at
// telling positions, with the frame overlay's caps, and in a rounded window.
// Uses the demo's artwork when the artwork library is built in, else crafted
// stripes and frame.
#include "controls/KestroAniProgress.h"
#include "platform/vcl/Forms.h"
#include "tools/snapshot/Snapshot.h"

#ifdef PD_HAVE_ARTGEN
#include "tools/artgen/Artwork.h"
#endif

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using KAP = TKestroAniProgress;

constexpr int kW = 350;
constexpr int kH = 17;

struct TLook {
    std::shared_ptr<vcl::TBitmap> Main, Back, Fore;
};

#ifdef PD_HAVE_ARTGEN
std::shared_ptr<vcl::TBitmap> FromArtwork(const vcl::bmp::Image& Image) {
    auto b = std::make_shared<vcl::TBitmap>();
    b->LoadFromBytes(vcl::bmp::Encode(Image));
    return b;
}
#else
// Diagonal stripes, 18 x 17, four pixels wide.
std::shared_ptr<vcl::TBitmap> CraftedStripes(int R, int G, int B) {
    auto b = std::make_shared<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(18, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < 18; ++x) {
            const bool light = ((x + 18 - y % 18) / 9) % 2 == 0;
            row[x * 4 + 0] = static_cast<std::uint8_t>(light ? B : B * 3 / 4);
            row[x * 4 + 1] = static_cast<std::uint8_t>(light ? G : G * 3 / 4);
            row[x * 4 + 2] = static_cast<std::uint8_t>(light ? R : R * 3 / 4);
            row[x * 4 + 3] = 255;
        }
    }
    return b;
}

// A dark translucent frame with a clear inside, premultiplied.
std::shared_ptr<vcl::TBitmap> CraftedFrame() {
    auto b = std::make_shared<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(kH, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < kH; ++x) {
            const bool rim = x == 0 || y == 0 || x == kH - 1 || y == kH - 1;
            const int a = rim ? 180 : (y < kH / 2 ? 50 : 0);
            const int c = rim ? 20 : 255; // a dark rim, a light gloss on top
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] =
                static_cast<std::uint8_t>(c * a / 255);
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return b;
}
#endif

TLook DemoLook() {
#ifdef PD_HAVE_ARTGEN
    return {FromArtwork(artgen::BlueStripeTile()), FromArtwork(artgen::GreyStripeTile()),
            FromArtwork(artgen::FrameOverlay())};
#else
    return {CraftedStripes(90, 140, 240), CraftedStripes(200, 200, 200), CraftedFrame()};
#endif
}

struct TBarSetup {
    int Position = 118;
    int Ticks = 0;
    int Margin = 5;
    bool Overlay = true;
    bool ShowText = true;
};

// Dressed as the demo's bar.
void Dress(KAP& Bar, const TLook& Look, const TBarSetup& Setup) {
    Bar.SetBounds(0, 0, kW, kH);
    Bar.SetMainBitmap(Look.Main.get());
    Bar.SetBackBitmap(Look.Back.get());
    if (Setup.Overlay) Bar.SetForeBitmap(Look.Fore.get());
    Bar.SetMargin(Setup.Margin);
    Bar.SetTextXOffset(3);
    Bar.SetTextAlignment(KAP::ptaPosition);
    Bar.SetTextShadowColor(8677184);
    Bar.Font()->SetName("Segoe UI");
    Bar.Font()->SetHeight(-11);
    Bar.Font()->SetStyle({vcl::fsItalic});
    Bar.Font()->SetColor(vcl::clWhite);
    Bar.SetPosition(Setup.Position);
    Bar.SetShowText(Setup.ShowText);
    for (int i = 0; i < Setup.Ticks; ++i)
        Bar.OnMoveTimer(nullptr);
}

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
    auto* bar = new KAP(form.get());
    bar->SetParent(form.get());
    Dress(*bar, Look, TBarSetup{});
    bar->SetBounds(6, 6, kW, kH);
    bar->SetRoundValue(RoundValue); // makes the windows and shapes the bar's
    return {Label, form->Width(), form->Height(),
            [form](win::HDC DC, int X, int Y) { form->PaintTo(DC, X, Y); }};
}

snapshot::TSheet AniSheet() {
    const TLook look = DemoLook();
    const int tile = look.Main->Width();
    snapshot::TSheet sheet;
    for (int ticks : {0, 1, 4, 9, tile, tile + 1}) {
        KAP probe(nullptr);
        probe.SetMainBitmap(look.Main.get());
        for (int i = 0; i < ticks; ++i)
            probe.OnMoveTimer(nullptr);
        sheet.push_back(Bar("phase after " + std::to_string(ticks) + " ticks (pattern offset " +
                                std::to_string(probe.PatternOffset()) + " of " +
                                std::to_string(tile) + ")",
                            look, TBarSetup{118, ticks}));
    }
    for (int pos : {0, 9, 118, 300, 350, 400}) {
        TBarSetup s;
        s.Position = pos;
        s.Ticks = 3;
        sheet.push_back(Bar("Position " + std::to_string(pos) + " of 350", look, s));
    }
    {
        TBarSetup s;
        s.Overlay = false;
        sheet.push_back(Bar("no overlay (caption over the bare patterns)", look, s));
        s.Overlay = true;
        s.Margin = 0;
        sheet.push_back(Bar("overlay with Margin 0: whole frame stretched", look, s));
        s.Margin = 200;
        sheet.push_back(
            Bar("overlay with Margin 200: caps wider than the frame, nothing drawn", look, s));
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (int r : {0, 8, 17})
            sheet.push_back(RoundedBar(
                "rounded window, RoundValue " + std::to_string(r) + " (on a form)", look, r));
    }
    return sheet;
}

const bool Registered = snapshot::AddSheet(
    "aniprogress",
    "TKestroAniProgress: animation phases, split positions, overlay caps, rounded window",
    AniSheet);

} // namespace
