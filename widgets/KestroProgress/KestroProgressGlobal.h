// The library's export mark: symbols are hidden unless marked, so the public
// classes alone make up its binary interface.
#pragma once

#include <KestroProgress/KestroProgressVersion.h>

#include <QtCore/qglobal.h>

#if defined(KESTROPROGRESS_BUILDING)
#define KESTROPROGRESS_EXPORT Q_DECL_EXPORT
#else
#define KESTROPROGRESS_EXPORT Q_DECL_IMPORT
#endif

// The version of the library loaded at run time, as "major.minor.patch"
// (KESTROPROGRESS_VERSION_STRING is the version a program was built with).
KESTROPROGRESS_EXPORT const char* kestroProgressVersion() noexcept;
