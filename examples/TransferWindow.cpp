#include "TransferWindow.h"
#include "ui_TransferWindow.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A skin of two stacked images: a grey track above a blue fill, rounded caps
// of 6 pixels.
QPixmap MakeSkin() {
    QPixmap skin(40, 40);
    skin.fill(Qt::transparent);
    QPainter p(&skin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 210, 210));
    p.drawRoundedRect(QRectF(0, 0, 40, 20), 6, 6);
    p.setBrush(QColor(40, 120, 230));
    p.drawRoundedRect(QRectF(0, 20, 40, 20), 6, 6);
    return skin;
}

QPixmap Stripes(QColor a, QColor b) {
    QPixmap tile(16, 20);
    tile.fill(a);
    QPainter p(&tile);
    p.setPen(QPen(b, 4));
    p.drawLine(0, 20, 16, 0);
    return tile;
}

} // namespace

TransferWindow::TransferWindow(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TransferWindow>()) {
    ui->setupUi(this);
    ui->copyBar->setImages(MakeSkin());
    ui->copyBar->setMargin(6);
    ui->unpackBar->setMainBitmap(Stripes(QColor(60, 110, 200), QColor(90, 150, 240)));
    ui->unpackBar->setBackBitmap(Stripes(QColor(190, 190, 190), QColor(220, 220, 220)));
    connect(ui->slider, &QSlider::valueChanged, this, &TransferWindow::showPercent);
    ui->slider->setValue(40);
}

TransferWindow::~TransferWindow() = default;

void TransferWindow::showPercent(int percent) {
    // QProgressBars: the value is a share of the range, 0..100 here.
    ui->copyBar->setValue(percent);
    ui->unpackBar->setValue(percent);
}
