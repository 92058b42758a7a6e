// BarItem: the Qt Quick item that shows one component bar, the content item
// of the two QML controls. The control (Qt Quick Controls' ProgressBar) keeps
// range, value, position, mirroring and accessibility; the item hands the
// control's position, mirroring and busy state with its own settings to the
// component and shows what the shared render call paints, as a texture at the
// window's device pixel ratio.
//
// The picture is remade on the GUI thread (polish) only when something it
// shows changed; the scene graph then takes it as one texture. While the bar
// animates it steps on the window's frames through Qt's animation driver, one
// step per animation interval, and not at all while the item is hidden or its
// window is hidden, minimised or not exposed.
#pragma once

#include <QStringList>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class TKestroBar;

namespace kestro {

class BarFace;
class BarStepper;

// What an item has done so far, for tests and diagnostics: the pictures it
// made and the animation steps it took. A child object of the item named
// "kestroBarCounters", read through its properties; no QML type of the
// module shows it.
class BarCounters : public QObject {
    Q_OBJECT
    Q_PROPERTY(int renderCount READ renderCount NOTIFY renderCountChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY stepCountChanged)

public:
    explicit BarCounters(QObject* parent);

    int renderCount() const { return m_renders; }
    int stepCount() const { return m_steps; }
    void rendered();
    void stepped();

Q_SIGNALS:
    void renderCountChanged();
    void stepCountChanged();

private:
    int m_renders = 0;
    int m_steps = 0;
};

class BarItem : public QQuickItem {
    Q_OBJECT
    // From the control: its range and value as the picture's, its
    // position (the template's rule) as the caption's.
    Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY rangeChanged)
    Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY rangeChanged)
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY rangeChanged)
    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)
    Q_PROPERTY(
        bool indeterminate READ indeterminate WRITE setIndeterminate NOTIFY indeterminateChanged)
    // Qt.Horizontal or Qt.Vertical (an int, which QML's tools can check).
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // The caption's number is written as the control's locale writes it.
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor NOTIFY colorChanged)
    Q_PROPERTY(QColor disabledTextColor READ disabledTextColor WRITE setDisabledTextColor NOTIFY
                   textColorChanged)
    // The control's palette colours the skin is drawn in while the bar has
    // no pictures: the track (base), the fill (highlight) and the edge (mid).
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY skinColorsChanged)
    Q_PROPERTY(
        QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY skinColorsChanged)
    Q_PROPERTY(QColor midColor READ midColor WRITE setMidColor NOTIFY skinColorsChanged)
    // The settings both components share, under their names.
    Q_PROPERTY(bool showText READ showText WRITE setShowText NOTIFY showTextChanged)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    Q_PROPERTY(bool textShadow READ textShadow WRITE setTextShadow NOTIFY textShadowChanged)
    Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY marginChanged)
    Q_PROPERTY(int textXOffset READ textXOffset WRITE setTextXOffset NOTIFY textXOffsetChanged)
    Q_PROPERTY(int animInterval READ animInterval WRITE setAnimInterval NOTIFY animIntervalChanged)
    Q_PROPERTY(
        int textAlignment READ textAlignment WRITE setTextAlignment NOTIFY textAlignmentChanged)
    Q_PROPERTY(QColor textShadowColor READ textShadowColor WRITE setTextShadowColor NOTIFY
                   textShadowColorChanged)
    // The caption the bar shows: the position as a whole percentage; empty
    // while indeterminate.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // The built-in skin worn, by name; empty for none.
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY skinChanged)
    QML_ANONYMOUS

public:
    ~BarItem() override;

    qreal from() const { return m_from; }
    void setFrom(qreal value);
    qreal to() const { return m_to; }
    void setTo(qreal value);
    qreal value() const { return m_value; }
    void setValue(qreal value);
    qreal position() const { return m_position; }
    void setPosition(qreal value);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool value);
    bool indeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool value);
    int orientation() const { return m_orientation; }
    void setOrientation(int value);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& value);
    QFont font() const { return m_font; }
    void setFont(const QFont& value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& value);
    QColor disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QColor& value);
    QColor disabledTextColor() const { return m_disabledTextColor; }
    void setDisabledTextColor(const QColor& value);
    QColor baseColor() const { return m_baseColor; }
    void setBaseColor(const QColor& value);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& value);
    QColor midColor() const { return m_midColor; }
    void setMidColor(const QColor& value);

    bool showText() const;
    void setShowText(bool value);
    bool animated() const;
    void setAnimated(bool value);
    bool textShadow() const;
    void setTextShadow(bool value);
    int margin() const;
    void setMargin(int value);
    int textXOffset() const;
    void setTextXOffset(int value);
    int animInterval() const;
    void setAnimInterval(int value);
    int textAlignment() const;
    void setTextAlignment(int value);
    QColor textShadowColor() const;
    void setTextShadowColor(const QColor& value);

    QString text() const;

    QString skin() const { return m_skin; }
    // A known name (or empty) puts that skin on; an unknown one is refused
    // with a warning at the user's line.
    void setSkin(const QString& value);
    // The built-in skins' names.
    Q_INVOKABLE QStringList skinNames() const;

Q_SIGNALS:
    void rangeChanged();
    void positionChanged();
    void mirroredChanged();
    void indeterminateChanged();
    void orientationChanged();
    void fontChanged();
    void localeChanged();
    void colorChanged();
    void textColorChanged();
    void skinColorsChanged();
    void showTextChanged();
    void animatedChanged();
    void textShadowChanged();
    void marginChanged();
    void textXOffsetChanged();
    void animIntervalChanged();
    void textAlignmentChanged();
    void textShadowColorChanged();
    void textChanged();
    void skinChanged();

protected:
    // Face: the component's face, made by the derived item.
    BarItem(QQuickItem* parent, std::unique_ptr<BarFace> Face);

    TKestroBar& bar() const;
    // The control as the user declared it, whose content item this is (or
    // the item itself, standing alone): relative URLs resolve in its
    // context, and warnings name it, so that they point at the user's line.
    const QObject& declared() const;
    // The user's pictures were read; without them the face's skin stands in.
    virtual bool hasPictures() const = 0;
    // The size the user's pictures give the bar lying flat (length, then
    // thickness); empty without pictures.
    virtual QSize pictureSize() const = 0;
    // New pictures went to the component.
    void picturesGiven();
    // Puts on the built-in skin of that name (known, or empty for none).
    virtual void takeSkin(const QString& Name) = 0;
    // The user's pictures were set: the skin, if any, comes off.
    void skinOverridden();
    // The scale the pictures are read for (their @Nx files): the window's,
    // or the application's before the item has one. Remembered as the
    // pictures' scale; when the item's scale moves off it, the pictures
    // are read again (reloadPictures).
    qreal pictureScale();
    virtual void reloadPictures() {}
    // Something the picture shows changed: a new one before the next frame.
    void changed();
    // The pictures or the orientation changed: the item's natural size.
    void updateImplicitSize();
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    // The picture of the bar as it now stands, through the render call the
    // widgets paint with.
    QImage renderBar();
    void step();
    void updateRunning();

    qreal scaleOf(const QQuickWindow* Window) const;
    void followScale(const QQuickWindow* Window);

    qreal m_pictureScale = 0; // 0: no pictures read yet
    std::unique_ptr<BarFace> m_face;
    std::unique_ptr<BarStepper> m_stepper;
    QString m_skin;
    qreal m_from = 0;
    qreal m_to = 1;
    qreal m_value = 0;
    qreal m_position = 0;
    bool m_mirrored = false;
    bool m_indeterminate = false;
    Qt::Orientation m_orientation = Qt::Horizontal;
    QFont m_font;
    QLocale m_locale;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::black;
    QColor m_disabledColor = Qt::white;
    QColor m_disabledTextColor = Qt::gray;
    QColor m_baseColor = Qt::white;
    QColor m_highlightColor = QColor(0x30, 0x8c, 0xc6);
    QColor m_midColor = Qt::gray;
    bool m_dirty = true;
    bool m_imageChanged = false;
    QImage m_image;
    BarCounters* m_counters;
};

} // namespace kestro
