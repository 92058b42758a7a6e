// The snippets the reference shows, each in a function the docs tests call.
#pragma once

#include <QString>

class QProgressBar;
class QTableView;
class QWidget;
class KestroProgressWidget;
class KestroAniProgressWidget;

KestroProgressWidget* progressSnippet(QWidget* parent, const QString& skin);
KestroAniProgressWidget* aniSnippet(QWidget* parent, const QString& done, const QString& rest,
                                    const QString& frame);
QProgressBar* swapSnippet(QWidget* parent);
QTableView* delegateSnippet(const QString& skin);
QString versionSnippet();
