#include "TransferWindow.h"
#include "ui_TransferWindow.h"

#include <KestroProgress/KestroProgressDelegate.h>

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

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

enum Column { FileColumn, SizeColumn, ProgressColumn };

} // namespace

TransferWindow::TransferWindow(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TransferWindow>()),
      downloads(new QStandardItemModel(0, 3, this)), downloadTimer(new QTimer(this)) {
    // The form sets the copy bar's range (0 to 250), value and format; the
    // unpack bar keeps QProgressBar's 0 to 100.
    ui->setupUi(this);
    ui->copyBar->setImages(MakeSkin());
    ui->copyBar->setMargin(6);
    ui->unpackBar->setMainBitmap(Stripes(QColor(60, 110, 200), QColor(90, 150, 240)));
    ui->unpackBar->setBackBitmap(Stripes(QColor(190, 190, 190), QColor(220, 220, 220)));
    connect(ui->slider, &QSlider::valueChanged, this, &TransferWindow::showPercent);
    connect(ui->copyButton, &QPushButton::clicked, this, &TransferWindow::startCopy);

    // The download list: the progress column is drawn by a delegate with the
    // look of one hidden bar, whose range and format every row shares.
    downloads->setHorizontalHeaderLabels({tr("File"), tr("Size"), tr("Progress")});
    const struct {
        const char* name;
        int megabytes;
        int percent;
    } files[] = {{"debian-12.iso", 628, 100},
                 {"photos.tar", 1840, 35},
                 {"talk.webm", 212, 72},
                 {"notes.pdf", 3, 0},
                 {"backup.img", 4096, 12}};
    for (const auto& f : files) {
        auto* progress = new QStandardItem;
        progress->setData(f.percent, Qt::DisplayRole);
        downloads->appendRow({new QStandardItem(QString::fromLatin1(f.name)),
                              new QStandardItem(tr("%1 MB").arg(f.megabytes)), progress});
    }
    auto* rowLook = new KestroProgressWidget(ui->downloads);
    rowLook->setImages(MakeSkin());
    rowLook->setMargin(6);
    rowLook->setRange(0, 100);
    rowLook->hide();
    ui->downloads->setModel(downloads);
    ui->downloads->setItemDelegateForColumn(ProgressColumn,
                                            new KestroProgressDelegate(rowLook, ui->downloads));
    ui->downloads->verticalHeader()->hide();
    ui->downloads->horizontalHeader()->setStretchLastSection(true);
    ui->downloads->resizeRowsToContents();
    connect(downloadTimer, &QTimer::timeout, this, &TransferWindow::advanceDownloads);
    downloadTimer->start(200);
}

// Defined here because deleting the form needs the complete Ui::TransferWindow, which the header
// only declares.
TransferWindow::~TransferWindow() = default;

void TransferWindow::showPercent(int percent) {
    // Each bar counts in its own range.
    ui->copyBar->setValue(ui->copyBar->minimum() +
                          (ui->copyBar->maximum() - ui->copyBar->minimum()) * percent / 100);
    ui->unpackBar->setValue(percent);
}

void TransferWindow::advanceDownloads() {
    for (int row = 0; row < downloads->rowCount(); ++row) {
        const QModelIndex index = downloads->index(row, ProgressColumn);
        const int percent = index.data().toInt();
        if (percent < 100) downloads->setData(index, percent + 1);
    }
}

void TransferWindow::startCopy() {
    // The dialog takes the bar, then counts in it as in its own QProgressBar:
    // its range, value and reset at the end are the bar's.
    auto* bar = new KestroProgressWidget;
    bar->setImages(MakeSkin());
    bar->setMargin(6);
    bar->setFormat(tr("%v of %m MB"));
    auto* dialog = new QProgressDialog(this);
    dialog->setLabelText(tr("Copying files…"));
    dialog->setCancelButtonText(tr("Cancel"));
    dialog->setBar(bar);
    dialog->setRange(0, 250);
    dialog->setMinimumDuration(0);
    dialog->setValue(0);
    // At the maximum the dialog resets and hides itself.
    auto* step = new QTimer(dialog);
    connect(step, &QTimer::timeout, dialog, [dialog, step, copied = 0]() mutable {
        copied = std::min(copied + 10, 250);
        dialog->setValue(copied);
        if (copied == 250) {
            step->stop();
            dialog->deleteLater();
        }
    });
    connect(dialog, &QProgressDialog::canceled, dialog, &QObject::deleteLater);
    step->start(50);
}
