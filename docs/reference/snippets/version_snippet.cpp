// The version's snippet of the reference, built and run by the docs tests.
#include "snippets.h"

#include <KestroProgress/KestroProgressWidget.h>

#include <QString>

QString versionSnippet() {
    //! [version]
#if KESTROPROGRESS_VERSION >= KESTROPROGRESS_VERSION_CHECK(2, 0, 0)
    // Built against 2.0 or later: the bars are QProgressBars.
#endif
    const QString built = QStringLiteral(KESTROPROGRESS_VERSION_STRING);
    const QString running = QString::fromLatin1(kestroProgressVersion());
    //! [version]
    return built == running ? running : QString();
}
