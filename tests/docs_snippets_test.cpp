// The reference's C++ snippets (docs/reference/snippets) compile, and do what
// the text around them says: the values, captions and pictures they set are
// there, and the delegate's row is drawn as a bar.
#include "docs/reference/snippets/snippets.h"
#include "tests/support/SourceRoot.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

// Joins the name to the source root, so the pictures come from the source tree and not from the
// build directory.
QString SnippetFile(const char* name) {
    return QString::fromStdString(
        (testsupport::SourceRoot() / "docs/reference/snippets" / name).string());
}

TEST(DocsSnippets, ProgressSetsWhatItSays) {
    QWidget parent;
    KestroProgressWidget* bar = progressSnippet(&parent, SnippetFile("skin.png"));
    // Stops the test here, because without the picture the height check below would only repeat
    // the same failure.
    ASSERT_FALSE(bar->images().isNull()) << "skin.png was not read";
    EXPECT_EQ(bar->images().height(), 24);
    EXPECT_EQ(bar->margin(), 6);
    EXPECT_EQ(bar->fillStyle(), KestroProgressWidget::psStretch);
    EXPECT_EQ(bar->text(), QStringLiteral("25%"));
    // The 24-pixel strip holds two images of 12 pixels each. The font differs between machines, so
    // the larger value counts: a 15-pixel line gives 15, a 10-pixel line gives 12.
    EXPECT_EQ(bar->sizeHint().height(), std::max(12, bar->fontMetrics().height()))
        << "as thick as one of the two images, or the caption's line";
}

TEST(DocsSnippets, AniSetsWhatItSays) {
    QWidget parent;
    KestroAniProgressWidget* bar = aniSnippet(&parent, SnippetFile("done.png"),
                                              SnippetFile("rest.png"), SnippetFile("frame.png"));
    EXPECT_FALSE(bar->mainBitmap().isNull());
    EXPECT_FALSE(bar->backBitmap().isNull());
    EXPECT_FALSE(bar->foreBitmap().isNull());
    EXPECT_EQ(bar->roundValue(), 6);
    EXPECT_TRUE(bar->animated());
    EXPECT_TRUE(bar->textFollowsFill());
    EXPECT_EQ(bar->text(), QStringLiteral("40%"));
}

TEST(DocsSnippets, SwapKeepsQProgressBarBehaviour) {
    QWidget parent;
    QProgressBar* bar = swapSnippet(&parent);
    // The snippet returns the base type, so the cast checks which class was really created.
    EXPECT_NE(qobject_cast<KestroProgressWidget*>(bar), nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("3 of 12 files"));
}

TEST(DocsSnippets, DelegateDrawsTheRowAsABar) {
    // No parent is passed in, so the test owns the view and deletes it even when an assertion
    // returns early.
    std::unique_ptr<QTableView> view(delegateSnippet(SnippetFile("skin.png")));
    auto* delegate = qobject_cast<KestroProgressDelegate*>(view->itemDelegateForColumn(1));
    ASSERT_NE(delegate, nullptr);
    ASSERT_NE(delegate->bar(), nullptr);
    EXPECT_EQ(view->model()->index(0, 1).data().toInt(), 42);
    // The cell's rectangle depends on the view's size and layout, so resizing and showing come
    // before visualRect.
    view->resize(400, 200);
    view->show();
    // The bar's fill is the skin's blue; a row drawn as plain text has none.
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    // visualRect answers in viewport coordinates; grabbing the view itself would shift the cell by
    // the headers.
    const QImage grab = view->viewport()->grab(cell).toImage();
    // One exact match is enough and ends both loops. Blended edge pixels do not count, so a skin
    // with another blue needs the colour here changed too.
    bool blue = false;
    for (int x = 0; x < grab.width() && !blue; ++x)
        for (int y = 0; y < grab.height() && !blue; ++y)
            blue = grab.pixelColor(x, y) == QColor(0x2f, 0x7f, 0xd0);
    EXPECT_TRUE(blue) << "the row shows no fill of the skin";
}

TEST(DocsSnippets, VersionsAgree) {
    EXPECT_EQ(versionSnippet(), QStringLiteral(KESTROPROGRESS_VERSION_STRING));
}

} // namespace
