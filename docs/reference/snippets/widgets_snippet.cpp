// The widgets' snippets of the reference, built and run by the docs tests:
// each function returns the bar it made, for the checks in snippets_main.cpp.
#include "snippets.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QPixmap>
#include <QProgressDialog>

KestroProgressWidget* progressSnippet(QWidget* parent, const QString& skin) {
    //! [progress]
    auto* bar = new KestroProgressWidget(parent);
    bar->setImages(QPixmap(skin)); // track above, fill below
    bar->setMargin(6);             // caps of 6 columns, drawn unstretched
    bar->setFillStyle(KestroProgressWidget::psStretch);
    bar->setRange(0, 200); // a QProgressBar: Qt's range, value and format
    bar->setValue(50);     // text() is "25%"
    //! [progress]
    return bar;
}

KestroAniProgressWidget* aniSnippet(QWidget* parent, const QString& done, const QString& rest,
                                    const QString& frame) {
    //! [ani]
    auto* bar = new KestroAniProgressWidget(parent);
    bar->setMainBitmap(QPixmap(done));  // tiled up to the value
    bar->setBackBitmap(QPixmap(rest));  // tiled after it
    bar->setForeBitmap(QPixmap(frame)); // the frame on top
    bar->setRoundValue(6);
    bar->setAnimated(true); // the patterns scroll while the bar is shown
    bar->setTextFollowsFill(true);
    bar->setValue(40);
    //! [ani]
    return bar;
}

QProgressBar* swapSnippet(QWidget* parent) {
    //! [swap]
    // Where a program had `new QProgressBar(parent)`:
    QProgressBar* bar = new KestroProgressWidget(parent);
    bar->setFormat(QStringLiteral("%v of %m files"));
    bar->setMaximum(12);
    bar->setValue(3);

    // Anything that takes a QProgressBar takes the bars.
    auto* dialog = new QProgressDialog(parent);
    dialog->setBar(new KestroAniProgressWidget);
    //! [swap]
    delete dialog;
    return bar;
}
