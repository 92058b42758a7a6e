// What every face of a bar does the same way, whatever toolkit shows it: it
// owns the component (unparented, windowless, stepped and shaped by the
// face), draws a skin in the palette's colours in place of pictures the user
// has not given, and puts the bar back as it was when the busy state ends.
// The widgets, the item-view delegate and the Qt Quick items paint through
// it, so a bar without pictures looks the same in each.
#pragma once

#include "render/BarRender.h"

#include <QImage>
#include <QPalette>
#include <QRectF>
#include <QRgb>

#include <memory>

class QPainter;
class TKestroBar;
class TKestroProgress;
class TKestroAniProgress;

namespace kestro {

class Q_DECL_EXPORT BarFace {
public:
    virtual ~BarFace();
    BarFace(const BarFace&) = delete;
    BarFace& operator=(const BarFace&) = delete;

    // While the skin stands in, its caps are this wide, whatever margin was
    // set.
    static constexpr int kSkinCap = 3;

    TKestroBar& Bar() const { return *FBar; }

    // The bar's picture as View says (see RenderBar, PaintBar); without
    // pictures of its own (HasPictures false) the component first gets the
    // skin for View's thickness in View's palette.
    QImage Render(const BarView& View, bool HasPictures);
    void Paint(QPainter& Painter, const QRectF& Target, const BarView& View, bool HasPictures);

    // The user's pictures went to the component: the skin, when it is
    // needed again, is given afresh.
    void PicturesGiven() { FKey = {}; }

    // The busy state begins or ends; false when it already was as asked.
    // Leaving it, the pulse goes back where the animated setting has it and
    // a bar at rest takes back the phase it had.
    bool SetBusy(bool Busy);
    bool Busy() const { return FBusy; }

protected:
    explicit BarFace(std::unique_ptr<TKestroBar> Bar);

    // Hands the component the skin for Thickness rows in Palette's colours.
    virtual void GiveSkin(int Thickness, const QPalette& Palette) = 0;
    // The skin once given is no longer what the component shows.
    virtual bool SkinLost() const { return false; }
    virtual void BusyBegins() {}
    virtual void BusyEnds() {}

private:
    // Gives the skin where it stands in; true when it does.
    bool PrepareSkin(const BarView& View, bool HasPictures);
    // Runs Paint with the skin's caps where no margin was set.
    template <class F> void WithSkinCaps(bool Skin, F&& Paint);

    struct SkinKey {
        int Thickness = -1;
        QRgb Base = 0, Highlight = 0, Text = 0, Mid = 0;
        bool operator==(const SkinKey&) const = default;
    };

    std::unique_ptr<TKestroBar> FBar;
    SkinKey FKey;
    bool FBusy = false;
};

// A TKestroProgress: the skin is a track above a fill.
class Q_DECL_EXPORT ProgressFace : public BarFace {
public:
    ProgressFace();
    TKestroProgress& Progress() const;

protected:
    void GiveSkin(int Thickness, const QPalette& Palette) override;
    bool SkinLost() const override;
};

// A TKestroAniProgress: the skin is striped done pattern, a plain rest
// pattern and a frame; the stripes scroll while busy, and a bar at rest gets
// its old phase back.
class Q_DECL_EXPORT AniProgressFace : public BarFace {
public:
    AniProgressFace();
    TKestroAniProgress& Ani() const;

protected:
    void GiveSkin(int Thickness, const QPalette& Palette) override;
    void BusyBegins() override;
    void BusyEnds() override;

private:
    int FRestPhase = 0;
};

} // namespace kestro
