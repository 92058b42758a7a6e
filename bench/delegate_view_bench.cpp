// A QTableView of 1,000 rows, each row's progress painted as a bar, scrolled
// one page per iteration and rendered into an image: through
// KestroProgressDelegate (a skinned bar with its caption) against the same
// view whose delegate has Qt's style draw a QStyleOptionProgressBar with its
// text (Fusion), in the same run. CPU time; the ratio is printed last.
//
// Two layouts: the progress column alone, where the view's own work is least,
// and a download list whose name column both views paint alike.
#include "bench/RatioReporter.h"

#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000;
constexpr int kBarColumnWidth = 300;
constexpr int kNameColumnWidth = 160;
constexpr int kRowHeight = 22;
constexpr int kViewHeight = 440;

// Qt's own way: the style draws each row as a progress bar with its
// percentage, as a Qt program's download list does.
class QtBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const int value = Index.data().toInt();
        QStyleOptionProgressBar bar;
        bar.rect = Option.rect;
        bar.state = Option.state | QStyle::State_Horizontal;
        bar.direction = Option.direction;
        bar.palette = Option.palette;
        bar.fontMetrics = Option.fontMetrics;
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = value;
        bar.text = QString::number(value) + QLatin1Char('%');
        bar.textVisible = true;
        bar.textAlignment = Qt::AlignCenter;
        const QWidget* w = Option.widget;
        (w ? w->style() : QApplication::style())
            ->drawControl(QStyle::CE_ProgressBar, &bar, Painter, w);
    }
};

// A grey track above a blue fill with translucent rims and rounded caps.
QPixmap Skin() {
    QImage img(28, 2 * kRowHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90, 128), 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(0.5, 0.5, 27, kRowHeight - 1), 5, 5);
    p.setBrush(QColor(40, 110, 220));
    p.drawRoundedRect(QRectF(0.5, kRowHeight + 0.5, 27, kRowHeight - 1), 5, 5);
    return QPixmap::fromImage(img);
}

std::unique_ptr<QStandardItemModel> Downloads(int Columns) {
    auto model = std::make_unique<QStandardItemModel>(kRows, Columns);
    for (int r = 0; r < kRows; ++r) {
        if (Columns > 1)
            model->setData(model->index(r, 0),
                           QStringLiteral("file-%1.iso").arg(r, 4, 10, QLatin1Char('0')));
        model->setData(model->index(r, Columns - 1), (r * 37) % 101);
    }
    return model;
}

struct View {
    std::unique_ptr<QStandardItemModel> Model;
    QTableView Table;
    QImage Image;
    explicit View(int Columns, QStyledItemDelegate* (*MakeDelegate)(QTableView&))
        : Model(Downloads(Columns)) {
        Table.setModel(Model.get());
        Table.verticalHeader()->hide();
        Table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Table.verticalHeader()->setDefaultSectionSize(kRowHeight);
        Table.horizontalHeader()->hide();
        if (Columns > 1) Table.setColumnWidth(0, kNameColumnWidth);
        Table.setColumnWidth(Columns - 1, kBarColumnWidth);
        Table.setItemDelegateForColumn(Columns - 1, MakeDelegate(Table));
        Table.resize((Columns > 1 ? kNameColumnWidth : 0) + kBarColumnWidth + 30, kViewHeight);
        Table.show();
        QApplication::processEvents();
        Image = QImage(Table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // One page further down, from the top again after the last.
    void NextPage() {
        QScrollBar* s = Table.verticalScrollBar();
        const int next = s->value() + s->pageStep();
        s->setValue(next > s->maximum() ? 0 : next);
        Table.viewport()->render(&Image);
    }
};

QStyledItemDelegate* QtDelegate(QTableView& T) {
    return new QtBarDelegate(&T);
}

QStyledItemDelegate* KestroDelegate(QTableView& T) {
    auto* look = new KestroProgressWidget(&T);
    look->setImages(Skin());
    look->setMargin(6);
    look->setRange(0, 100);
    look->hide();
    return new KestroProgressDelegate(look, &T);
}

void Scroll(benchmark::State& State, QStyledItemDelegate* (*MakeDelegate)(QTableView&)) {
    View view(static_cast<int>(State.range(0)), MakeDelegate);
    view.NextPage();
    for (auto _ : State) {
        view.NextPage();
        benchmark::ClobberMemory();
    }
}

void QtDelegateScroll(benchmark::State& State) {
    Scroll(State, QtDelegate);
}
void KestroDelegateScroll(benchmark::State& State) {
    Scroll(State, KestroDelegate);
}

} // namespace

BENCHMARK(QtDelegateScroll)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(KestroDelegateScroll)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* columns : {"1", "2"}) {
        const double qt = reporter.Time(std::string("QtDelegateScroll/") + columns);
        const double ours = reporter.Time(std::string("KestroDelegateScroll/") + columns);
        if (ours > 0 && qt > 0)
            std::printf("%s: one page of %d rows, %.1f us CPU; Qt's style (Fusion) %.1f us CPU; "
                        "ratio %.3f (goal <= 0.5)\n",
                        columns[0] == '1' ? "bars alone" : "download list",
                        kViewHeight / kRowHeight, ours, qt, ours / qt);
    }
    return 0;
}
