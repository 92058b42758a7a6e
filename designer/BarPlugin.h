// One widget as the designer's palette offers it: name, group, icon, tips,
// the header a generated form includes, and the XML a new one starts from.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

class BarPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Entry {
        QString ClassName;
        QString Header;
        QString Group;
        QString ToolTip;
        QString WhatsThis;
        QIcon Icon;
        QSize Size;
        std::function<QWidget*(QWidget*)> Create;
    };

    BarPlugin(Entry E, QObject* Parent);

    QString name() const override { return FEntry.ClassName; }
    QString group() const override { return FEntry.Group; }
    QString toolTip() const override { return FEntry.ToolTip; }
    QString whatsThis() const override { return FEntry.WhatsThis; }
    QString includeFile() const override { return FEntry.Header; }
    QIcon icon() const override { return FEntry.Icon; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* Parent) override { return FEntry.Create(Parent); }
    QString domXml() const override;
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface*) override { FInitialized = true; }

private:
    Entry FEntry;
    bool FInitialized = false;
};
