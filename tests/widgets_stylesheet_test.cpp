// Both bars under Qt style sheets. A bar without pictures follows a sheet as
// QProgressBar does: Qt's own bar beside it, with the same settings, gives the
// same pixels and the same size hint. A bar with pictures keeps its pictures'
// pixels and size hint and takes from the sheet only the caption's colour and
// font; nothing of the sheet's track, chunk or border mixes in.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressDelegate.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

const char* const kIssueSheet =
    "QProgressBar { border: 2px solid red; background: yellow; color: magenta; } "
    "QProgressBar::chunk { background: green; }";

// Where the sheet is set: on the application, or on the window the bars
// are in.
enum class Scope { Application, Window };

struct SheetCase {
    const char* Name;
    const char* Sheet;
    Scope Where;
    bool CaptionColour = false; // the sheet sets the progress bar's text colour
    bool Font = false;          // and its font
};

std::ostream& operator<<(std::ostream& Out, const SheetCase& C) {
    return Out << C.Name;
}

const SheetCase kSheets[] = {
    {"TrackChunkBorderCaption", kIssueSheet, Scope::Application, true},
    {"TrackChunkBorderCaptionOnTheWindow", kIssueSheet, Scope::Window, true},
    {"ChunkOnly", "QProgressBar::chunk { background: #2060c0; }", Scope::Application},
    {"RadiusAndPadding",
     "QProgressBar { border: 1px solid #303030; border-radius: 6px; padding: 2px; "
     "background: #e0e0ff; } QProgressBar::chunk { background: #ff8000; border-radius: 4px; }",
     Scope::Application},
    {"CaptionColourAndFont", "QProgressBar { color: #4080ff; font: bold 15px; }",
     Scope::Application, true, true},
    // No rule for progress bars: a bar without pictures still looks as
    // QProgressBar does under that sheet.
    {"OtherWidgetsOnly", "QPushButton { color: red; }", Scope::Application},
};

// The sheet in place for as long as the object lives.
class Sheet {
public:
    Sheet(const SheetCase& C, QWidget& Window) : FWindow(Window), FWhere(C.Where) {
        if (FWhere == Scope::Application)
            qApp->setStyleSheet(QString::fromLatin1(C.Sheet));
        else
            FWindow.setStyleSheet(QString::fromLatin1(C.Sheet));
    }
    ~Sheet() {
        if (FWhere == Scope::Application)
            qApp->setStyleSheet(QString());
        else
            FWindow.setStyleSheet(QString());
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

private:
    QWidget& FWindow;
    Scope FWhere;
};

QImage Shot(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A window holding the reference QProgressBar and the bar under test.
struct Pair {
    QWidget Window;
    QProgressBar* Qt = nullptr;
    QProgressBar* Ours = nullptr;

    explicit Pair(std::unique_ptr<QProgressBar> Bar) {
        auto* layout = new QVBoxLayout(&Window);
        Qt = new QProgressBar;
        Ours = Bar.release();
        layout->addWidget(Qt);
        layout->addWidget(Ours);
        for (QProgressBar* b : {Qt, Ours}) {
            b->setRange(0, 100);
            b->setValue(40);
            b->setAlignment(::Qt::AlignCenter);
        }
    }
    // Both at the same size, the reference's hint.
    void Show() {
        Window.show();
        QApplication::processEvents();
        for (QProgressBar* b : {Qt, Ours}) {
            b->setMinimumSize(0, 0);
            b->setFixedSize(Qt->sizeHint());
        }
        QApplication::processEvents();
    }
};

enum class Bar { Progress, AniProgress };

std::unique_ptr<QProgressBar> Make(Bar B) {
    if (B == Bar::Progress) return std::make_unique<KestroProgressWidget>();
    return std::make_unique<KestroAniProgressWidget>();
}

class WithoutPictures : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WithoutPictures, LooksAndSizesAsQProgressBarUnderTheSheet) {
    const SheetCase& c = GetParam();
    for (Bar kind : {Bar::Progress, Bar::AniProgress}) {
        SCOPED_TRACE(kind == Bar::Progress ? "KestroProgressWidget" : "KestroAniProgressWidget");
        Pair pair(Make(kind));
        Sheet sheet(c, pair.Window);
        pair.Show();
        EXPECT_EQ(pair.Ours->sizeHint(), pair.Qt->sizeHint());
        EXPECT_EQ(pair.Ours->minimumSizeHint(), pair.Qt->minimumSizeHint());
        const QImage qt = Shot(*pair.Qt), ours = Shot(*pair.Ours);
        ASSERT_EQ(ours.size(), qt.size());
        EXPECT_EQ(ours, qt);
        // Again once the value and the enabled state change.
        for (QProgressBar* b : {pair.Qt, pair.Ours}) {
            b->setValue(85);
            b->setEnabled(false);
        }
        EXPECT_EQ(Shot(*pair.Ours), Shot(*pair.Qt));
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, WithoutPictures, ::testing::ValuesIn(kSheets),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Pictures with transparent rows at the top and the bottom, where the bar's
// own background shows; dark enough that the sheet's caption colours stand
// out 4.5:1 from them.
constexpr int kThickness = 20;
const QColor kTrack(10, 10, 24);
const QColor kFill(0, 34, 0);

QPixmap ProgressSkin() {
    QImage img(12, 2 * kThickness, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 2, 12, kThickness - 4, kTrack);
    p.fillRect(0, kThickness + 2, 12, kThickness - 4, kFill);
    return QPixmap::fromImage(img);
}

QPixmap Tile(const QColor& C) {
    QImage img(4, kThickness, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 2, 4, kThickness - 4, C);
    return QPixmap::fromImage(img);
}

// A bold caption, whose stems cover whole pixels in the caption's colour.
std::unique_ptr<QProgressBar> Skinned(Bar B) {
    std::unique_ptr<QProgressBar> bar;
    if (B == Bar::Progress) {
        auto w = std::make_unique<KestroProgressWidget>();
        w->setImages(ProgressSkin());
        bar = std::move(w);
    } else {
        auto w = std::make_unique<KestroAniProgressWidget>();
        w->setMainBitmap(Tile(kFill));
        w->setBackBitmap(Tile(kTrack));
        bar = std::move(w);
    }
    QFont font = bar->font();
    font.setBold(true);
    font.setPixelSize(14);
    bar->setFont(font);
    return bar;
}

bool HasColour(const QImage& I, QRgb C) {
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if ((I.pixel(x, y) | 0xFF000000u) == (C | 0xFF000000u)) return true;
    return false;
}

class WithPictures : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WithPictures, KeepTheirPixelsAndSizeHintTakingOnlyTheCaptionsColourAndFont) {
    const SheetCase& c = GetParam();
    for (Bar kind : {Bar::Progress, Bar::AniProgress}) {
        SCOPED_TRACE(kind == Bar::Progress ? "KestroProgressWidget" : "KestroAniProgressWidget");
        Pair pair(Skinned(kind));
        QProgressBar& bar = *pair.Ours;
        pair.Window.show();
        QApplication::processEvents();
        bar.setFixedSize(120, kThickness);
        QApplication::processEvents();
        const QSize hint = bar.sizeHint(), minimum = bar.minimumSizeHint();
        bar.setTextVisible(false);
        const QImage bare = Shot(bar);
        bar.setTextVisible(true);
        const QImage captioned = Shot(bar);

        Sheet sheet(c, pair.Window);
        QApplication::processEvents();
        // A font from the sheet is the caption's, whose room the hint may
        // make; nothing else of the sheet changes it.
        if (!c.Font) {
            EXPECT_EQ(bar.sizeHint(), hint);
            EXPECT_EQ(bar.minimumSizeHint(), minimum);
        }
        bar.setTextVisible(false);
        EXPECT_EQ(Shot(bar), bare);
        bar.setTextVisible(true);
        const QImage styled = Shot(bar);
        // The caption takes the sheet's colour where it sets one (the font:
        // see WithPicturesCaption); otherwise it is the caption it was.
        const QColor sheetText = bar.palette().color(QPalette::WindowText);
        if (c.CaptionColour) {
            EXPECT_TRUE(HasColour(styled, sheetText.rgb())) << sheetText.name().toStdString();
            EXPECT_FALSE(HasColour(captioned, sheetText.rgb()));
        } else if (!c.Font) {
            EXPECT_EQ(styled, captioned);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, WithPictures, ::testing::ValuesIn(kSheets),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The caption's font from a sheet is the font the bar draws with: the same
// pixels as the bar given that font without a sheet.
TEST(WithPicturesCaption, TakesTheSheetsFont) {
    const SheetCase c{"Font", "QProgressBar { font: bold 15px; }", Scope::Window};
    for (Bar kind : {Bar::Progress, Bar::AniProgress}) {
        SCOPED_TRACE(kind == Bar::Progress ? "KestroProgressWidget" : "KestroAniProgressWidget");
        Pair plain(Skinned(kind)), styled(Skinned(kind));
        QFont font = plain.Ours->font();
        font.setPixelSize(15);
        plain.Ours->setFont(font);
        styled.Ours->setFont(QFont());
        Sheet sheet(c, styled.Window);
        for (Pair* p : {&plain, &styled}) {
            p->Window.show();
            QApplication::processEvents();
            p->Ours->setFixedSize(120, kThickness);
        }
        QApplication::processEvents();
        const QImage expected = Shot(*plain.Ours);
        EXPECT_EQ(Shot(*styled.Ours), expected);
        plain.Ours->setFont(QFont());
        EXPECT_NE(Shot(*plain.Ours), expected);
    }
}

// The delegate's rows take the template's look under a sheet too: a row is
// the template's own picture at the cell's size and the row's value.
TEST(DelegateUnderASheet, RowsAreTheTemplatesPicture) {
    const SheetCase& c = kSheets[0];
    for (bool pictures : {false, true})
        for (Bar kind : {Bar::Progress, Bar::AniProgress}) {
            SCOPED_TRACE(std::string(kind == Bar::Progress ? "KestroProgressWidget"
                                                           : "KestroAniProgressWidget") +
                         (pictures ? " with pictures" : " without pictures"));
            Pair pair(pictures ? Skinned(kind) : Make(kind));
            Sheet sheet(c, pair.Window);
            pair.Window.show();
            QApplication::processEvents();
            QProgressBar& look = *pair.Ours;
            const QSize size(120, kThickness);
            look.setFixedSize(size);
            look.setValue(65);
            QApplication::processEvents();
            const QImage expected = Shot(look);

            look.setValue(10);
            KestroProgressDelegate delegate(&look);
            QStandardItemModel model(1, 1);
            model.setData(model.index(0, 0), 65);
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint(0, 0), size);
            option.state = QStyle::State_Enabled;
            option.direction = Qt::LeftToRight;
            QImage row(expected.size(), QImage::Format_ARGB32_Premultiplied);
            row.setDevicePixelRatio(expected.devicePixelRatio());
            row.fill(Qt::transparent);
            {
                QPainter p(&row);
                delegate.paint(&p, option, model.index(0, 0));
            }
            EXPECT_EQ(row.convertToFormat(QImage::Format_ARGB32), expected);
        }
}

} // namespace
