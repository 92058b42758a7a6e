// The designer plugin as Qt Designer loads it (QPluginLoader, the collection
// interface) and a form loaded at run time through it (QUiLoader): both
// widgets in the palette group their controls register on, each created,
// described and placed by its DOM XML; the form's stored properties reach the
// widgets.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Reaches the built plugin by two routes. The fixture loads it with QPluginLoader, casts the root
// object to the collection interface and indexes the offered widgets by name, so the tests don't
// depend on the order the plugin lists them in. The group test then takes each entry through
// description, initialization, creation and DOM XML. The form test does without the fixture: it
// gets at the widgets through QUiLoader and tells stored property values from defaults.
class DesignerPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        Loader.setFileName(PD_DESIGNER_PLUGIN);
        QObject* instance = Loader.instance();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use
        // Collection and Widgets without checking them again.
        ASSERT_NE(instance, nullptr) << Loader.errorString().toStdString();
        Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
        ASSERT_NE(Collection, nullptr);
        for (QDesignerCustomWidgetInterface* w : Collection->customWidgets())
            Widgets[w->name()] = w;
    }

    QPluginLoader Loader;
    QDesignerCustomWidgetCollectionInterface* Collection = nullptr;
    // Keyed by name(), so two entries with the same name would collapse into one and size() counts
    // distinct names.
    std::map<QString, QDesignerCustomWidgetInterface*> Widgets;
};

TEST_F(DesignerPlugin, DeclaresItselfAsAWidgetCollection) {
    const QJsonObject meta = Loader.metaData();
    // Qt keeps the IID at the top level of the metadata, beside the plugin's own data.
    EXPECT_EQ(meta.value("IID").toString(),
              "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface");
}

TEST_F(DesignerPlugin, OffersBothWidgetsInTheSamplesGroup) {
    ASSERT_EQ(Widgets.size(), 2u);
    struct Case {
        const char* Name;
        const char* Header;
        const QMetaObject* Meta;
    };
    const Case cases[] = {
        {"KestroProgressWidget", "KestroProgress/KestroProgressWidget.h",
         &KestroProgressWidget::staticMetaObject},
        {"KestroAniProgressWidget", "KestroProgress/KestroAniProgressWidget.h",
         &KestroAniProgressWidget::staticMetaObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto it = Widgets.find(c.Name);
        ASSERT_NE(it, Widgets.end());
        QDesignerCustomWidgetInterface* w = it->second;
        EXPECT_EQ(w->group(), "Samples");
        EXPECT_EQ(w->includeFile(), c.Header);
        EXPECT_FALSE(w->icon().isNull());
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_GT(w->whatsThis().size(), w->toolTip().size());
        EXPECT_FALSE(w->isContainer());

        EXPECT_FALSE(w->isInitialized());
        w->initialize(nullptr);
        EXPECT_TRUE(w->isInitialized());

        QWidget parent;
        QWidget* made = w->createWidget(&parent);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->metaObject(), c.Meta);
        EXPECT_EQ(made->parentWidget(), &parent);

        // The DOM XML names the class, gives a size that shows the bar and
        // the header generated code includes.
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(w->domXml()));
        const QDomElement widget = doc.documentElement().firstChildElement("widget");
        EXPECT_EQ(widget.attribute("class"), c.Name);
        EXPECT_FALSE(widget.attribute("name").isEmpty());
        const QDomElement rect = widget.firstChildElement("property").firstChildElement("rect");
        EXPECT_GT(rect.firstChildElement("width").text().toInt(), 50);
        EXPECT_GT(rect.firstChildElement("height").text().toInt(), 5);
        const QDomElement header = doc.documentElement()
                                       .firstChildElement("customwidgets")
                                       .firstChildElement("customwidget")
                                       .firstChildElement("header");
        EXPECT_EQ(header.text(), c.Header);
        // A library header: generated code includes it as <KestroProgress/...>.
        EXPECT_EQ(header.attribute("location"), "global");
    }
}

// A bar dropped from the palette is what its DOM XML makes of it, through the
// plugin as Designer uses it: it must show as a progress bar at once, with a
// value inside its range (Designer starts a QProgressBar at 24), not as an
// empty box.
TEST_F(DesignerPlugin, ANewBarShowsAsAProgressBarAtOnce) {
    for (const char* name : {"KestroProgressWidget", "KestroAniProgressWidget"}) {
        SCOPED_TRACE(name);
        auto it = Widgets.find(name);
        ASSERT_NE(it, Widgets.end());
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(it->second->domXml()));
        // The new widget inside a form of its own, as Designer places it.
        QDomDocument form;
        ASSERT_TRUE(form.setContent(
            QStringLiteral("<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\"/></ui>")));
        QDomElement top = form.documentElement().firstChildElement("widget");
        top.appendChild(form.importNode(dom.documentElement().firstChildElement("widget"), true));
        form.documentElement().appendChild(
            form.importNode(dom.documentElement().firstChildElement("customwidgets"), true));
        QByteArray xml = form.toByteArray();
        QBuffer buffer(&xml);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

        QUiLoader loader;
        loader.clearPluginPaths();
        loader.addPluginPath(PD_DESIGNER_PLUGIN_DIR);
        std::unique_ptr<QWidget> made(loader.load(&buffer));
        ASSERT_NE(made, nullptr) << loader.errorString().toStdString();
        auto* bar = made->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_STREQ(bar->metaObject()->className(), name);
        EXPECT_EQ(bar->value(), 24);
        EXPECT_GT(bar->value(), bar->minimum());
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_EQ(bar->text(), "24%");
        // It wears a built-in skin: the capsule (on the animated bar, the
        // demo's stripes), as thick as its pictures.
        EXPECT_EQ(bar->property("skin").toString().toStdString(), "capsule");
        EXPECT_EQ(bar->property("builtInSkin").toInt(), KestroBarWidget::Capsule);
        EXPECT_EQ(bar->sizeHint().height(),
                  std::max(std::string(name) == "KestroProgressWidget" ? 20 : 17,
                           bar->fontMetrics().height()));

        // From its pixels: filled near its start, not near its end.
        made->show();
        QApplication::processEvents();
        const QImage shot = bar->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const int y = shot.height() / 2;
        const QRgb start = shot.pixel(shot.width() / 10, y);
        const QRgb end = shot.pixel(shot.width() * 9 / 10, y);
        EXPECT_NE(start, end) << std::hex << start;
    }
}

TEST(DesignerForm, LoadedAtRunTimeThroughThePlugin) {
    QUiLoader loader;
    // Only the plugin just built, not one installed on the machine.
    loader.clearPluginPaths();
    loader.addPluginPath(PD_DESIGNER_PLUGIN_DIR);
    EXPECT_TRUE(loader.availableWidgets().contains("KestroProgressWidget"));
    EXPECT_TRUE(loader.availableWidgets().contains("KestroAniProgressWidget"));
    QFile file(PD_WIDGETS_FORM);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();

    auto* copy = form->findChild<KestroProgressWidget*>("copyBar");
    auto* unpack = form->findChild<KestroAniProgressWidget*>("unpackBar");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(unpack, nullptr);
    // Stored in the form:
    EXPECT_EQ(copy->maximum(), 200);
    EXPECT_EQ(copy->value(), 75);
    EXPECT_EQ(copy->text(), "75 of 200");
    EXPECT_EQ(copy->fillStyle(), KestroProgressWidget::psStretch);
    EXPECT_EQ(copy->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(copy->textShadowColor(), QColor(10, 20, 30));
    EXPECT_FALSE(unpack->isTextVisible());
    EXPECT_EQ(unpack->roundValue(), 6);
    EXPECT_TRUE(unpack->textFollowsFill());
    // Not stored, so the defaults:
    EXPECT_TRUE(copy->isTextVisible());
    EXPECT_FALSE(copy->textFollowsFill());
    EXPECT_EQ(copy->animInterval(), 100);
    EXPECT_EQ(unpack->animInterval(), 10);

    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->grab().isNull());
}

} // namespace

// Designer's property editor shows a designable enumeration as a list to
// pick from: the skin is offered so, by its names, and the name itself is
// not a second entry in the editor.
TEST(DesignerProperties, TheSkinIsOfferedAsAnEnumerationOfTheBuiltInSkins) {
    for (const QMetaObject* meta :
         {&KestroProgressWidget::staticMetaObject, &KestroAniProgressWidget::staticMetaObject}) {
        SCOPED_TRACE(meta->className());
        const QMetaProperty builtIn = meta->property(meta->indexOfProperty("builtInSkin"));
        ASSERT_TRUE(builtIn.isValid());
        EXPECT_TRUE(builtIn.isEnumType());
        EXPECT_TRUE(builtIn.isDesignable());
        EXPECT_TRUE(builtIn.isWritable());
        EXPECT_EQ(builtIn.enumerator().keyCount(), KestroBarWidget::skinNames().size() + 1);
        const QMetaProperty skin = meta->property(meta->indexOfProperty("skin"));
        ASSERT_TRUE(skin.isValid());
        EXPECT_FALSE(skin.isDesignable());
    }
}
