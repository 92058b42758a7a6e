#include "designer/BarPlugin.h"

BarPlugin::BarPlugin(Entry E, QObject* Parent) : QObject(Parent), FEntry(std::move(E)) {}

QString BarPlugin::domXml() const {
    // A new bar gets a size that shows it, a built-in skin and a value
    // inside its range (the one Designer gives a new QProgressBar), so that
    // it shows as a skinned progress bar at once; generated code includes
    // the public header as a library header. The skin is written as
    // Designer itself writes the enumeration (builtInSkin, whose values the
    // property editor offers), so that the form builds with uic as it is.
    QString objectName = FEntry.ClassName;
    objectName.remove(QStringLiteral("Widget"));
    objectName[0] = objectName[0].toLower();
    return QStringLiteral(R"(<ui language="c++">
 <widget class="%1" name="%2">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>
  </property>
  <property name="builtInSkin">
   <enum>KestroBarWidget::Capsule</enum>
  </property>
  <property name="value">
   <number>24</number>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>%1</class>
   <extends>QProgressBar</extends>
   <header location="global">%5</header>
  </customwidget>
 </customwidgets>
</ui>
)")
        .arg(FEntry.ClassName, objectName)
        .arg(FEntry.Size.width())
        .arg(FEntry.Size.height())
        .arg(FEntry.Header);
}
