// The library's export mark: symbols are hidden unless marked, so the public
// classes alone make up its binary interface.
#pragma once

#include <QtCore/qglobal.h>

#if defined(KESTROPROGRESS_BUILDING)
#define KESTROPROGRESS_EXPORT Q_DECL_EXPORT
#else
#define KESTROPROGRESS_EXPORT Q_DECL_IMPORT
#endif
