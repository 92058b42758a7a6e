// What both public bars keep behind their private implementation: the
// bar's face (the component and the skin drawn while there are no
// pictures), when it steps, and how the widget's settings become a picture.
#pragma once

#include "controls/KestroBar.h"
#include "platform/vcl/WindowClock.h"
#include "render/BarFace.h"
#include "render/BarRender.h"

#include <QProgressBar>
#include <QSize>

#include <memory>

class KestroBarWidget;

class KestroBarWidgetPrivate : private vcl::TWindowClock::TMember {
public:
    explicit KestroBarWidgetPrivate(std::unique_ptr<kestro::BarFace> Face);
    virtual ~KestroBarWidgetPrivate();
    KestroBarWidgetPrivate(const KestroBarWidgetPrivate&) = delete;
    KestroBarWidgetPrivate& operator=(const KestroBarWidgetPrivate&) = delete;

    // The picture settings for the widget's paint at its size and scale.
    kestro::BarView View() const;
    // The device pixels per logical pixel of what Painter draws on.
    qreal DeviceScale(const QPainter& Painter) const;
    // Orientation and mirroring of View as Qt's bars have them.
    static void Orient(kestro::BarView& View, Qt::Orientation Orientation,
                       Qt::LayoutDirection Direction, bool Inverted, bool TextBottomToTop);
    // Paints the widget: the skin in place of missing pictures, then the bar.
    void Paint(QPainter& Painter);
    // The same for any view of the bar into Target (the widget's paint, an
    // item view's rows): the caption placed by Alignment as seen in
    // Direction, or over the fill with textFollowsFill.
    void Paint(QPainter& Painter, const QRectF& Target, const kestro::BarView& View,
               Qt::Alignment Alignment, Qt::LayoutDirection Direction);
    // The private part of a public bar (defined with the public class).
    static KestroBarWidgetPrivate* Of(const KestroBarWidget* Widget);
    // Steps while on the screen and either animated or busy; otherwise no
    // timer runs. Every bar of one window with the same interval steps from
    // one clock, so their repaints come in one repaint of the window; the
    // clock ticks at most once a frame of the window's screen.
    void UpdateStepping();
    // A tick of the clock the bar is on: Steps steps, one repaint.
    void Tick(unsigned Steps);
    void ClockTick(unsigned Steps) override { Tick(Steps); }
    // Shown, in a window that is neither minimised nor unmapped (or in a
    // graphics scene, shown through its views).
    bool OnScreen() const;
    // The busy state was entered or left since the last paint: leaving puts
    // the pulse back where the animated setting has it.
    void FollowBusy();
    // Puts the named published property back to the bar's default.
    void ResetProperty(const char* Name);

    // The size of the user's pictures (length by thickness, lying flat); an
    // empty size when the bar has none and draws its own skin.
    virtual QSize PictureSize() const = 0;
    // The bar has pictures of its own or its prototype's; otherwise the
    // face's skin stands in.
    virtual bool HasPictures() const = 0;
    // Puts on the built-in skin of that name (known, or empty for none):
    // its pictures replace the bar's own, and it brings its settings.
    virtual void TakeSkin(const QString& Name) = 0;
    // The bar's pictures were set: the skin, if any, comes off (the
    // property becomes empty and says so).
    void SkinOverridden();

    // The public bar, seen as the Qt bar it is.
    QProgressBar* q = nullptr;
    const std::unique_ptr<kestro::BarFace> face;
    TKestroBar* const bar;
    // The clock of the bar's window and interval while it steps; null
    // otherwise.
    vcl::TWindowClock* clock = nullptr;
    bool textFollowsFill = false;
    // The built-in skin worn; empty for none.
    QString skin;
};
