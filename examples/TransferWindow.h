// A window from a Qt Designer form holding both bars, driven by a slider.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TransferWindow;
}

class TransferWindow : public QWidget {
    Q_OBJECT

public:
    explicit TransferWindow(QWidget* parent = nullptr);
    ~TransferWindow() override;

private:
    void showPercent(int percent);

    std::unique_ptr<Ui::TransferWindow> ui;
};
