// A form whose bars wear built-in skins, as Designer writes it (the
// enumeration scoped by the class declaring it), compiled by uic: the
// generated code builds against the public headers and puts the skins on.
#include "ui_widgets_skin_form.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <gtest/gtest.h>

TEST(UicForm, TheBarsWearTheSkinsTheFormNames) {
    QWidget form;
    Ui::Skins ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.copyBar->skin().toStdString(), "flat-dark");
    EXPECT_EQ(ui.copyBar->builtInSkin(), KestroBarWidget::FlatDark);
    EXPECT_EQ(ui.unpackBar->skin().toStdString(), "high-contrast");
    // The skin brings its settings and its pictures' thickness.
    EXPECT_EQ(ui.copyBar->margin(), 6);
    EXPECT_EQ(ui.copyBar->fillStyle(), KestroProgressWidget::psStretch);
    EXPECT_EQ(ui.copyBar->sizeHint().height(), std::max(18, ui.copyBar->fontMetrics().height()));
}
