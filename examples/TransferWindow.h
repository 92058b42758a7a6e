// A window from a Qt Designer form: two bars promoted from QProgressBar, a
// slider that sets their values, a copy that reports through a
// QProgressDialog using a bar, and a download list drawing one bar per row.
#pragma once

#include <QWidget>

#include <memory>

class QStandardItemModel;
class QTimer;

namespace Ui {
class TransferWindow;
}

class TransferWindow : public QWidget {
    Q_OBJECT

public:
    explicit TransferWindow(QWidget* parent = nullptr);
    ~TransferWindow() override;

    // Opens the progress dialog and copies 250 MB, ten at a time.
    void startCopy();

private:
    void showPercent(int percent);
    void advanceDownloads();

    std::unique_ptr<Ui::TransferWindow> ui;
    QStandardItemModel* downloads;
    QTimer* downloadTimer;
};
