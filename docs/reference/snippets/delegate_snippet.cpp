// The delegate's snippet of the reference, built and run by the docs tests.
#include "snippets.h"

#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

QTableView* delegateSnippet(const QString& skin) {
    //! [delegate]
    auto* view = new QTableView;
    auto* model = new QStandardItemModel(3, 2, view);
    view->setModel(model);

    auto* look = new KestroProgressWidget(view); // the rows' look, never shown
    look->setImages(QPixmap(skin));
    look->setRange(0, 100);
    look->hide();
    view->setItemDelegateForColumn(1, new KestroProgressDelegate(look, view));

    model->setData(model->index(0, 0), QStringLiteral("debian-12.iso"));
    model->setData(model->index(0, 1), 42); // the row's value, in Qt::DisplayRole
    //! [delegate]
    return view;
}
