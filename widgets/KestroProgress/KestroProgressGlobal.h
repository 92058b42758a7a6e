/// \file
/// The library's export mark and the version of the library loaded at run
/// time. Symbols are hidden unless marked, so the public classes alone make
/// up its binary interface.
#pragma once

#include <KestroProgress/KestroProgressVersion.h>

#include <QtCore/qglobal.h>

/// \def KESTROPROGRESS_EXPORT
/// Marks what the library exports: its public classes and functions.
#if defined(KESTROPROGRESS_BUILDING)
#define KESTROPROGRESS_EXPORT Q_DECL_EXPORT
#else
#define KESTROPROGRESS_EXPORT Q_DECL_IMPORT
#endif

/// \brief The version of the library loaded at run time, as
/// "major.minor.patch".
///
/// KESTROPROGRESS_VERSION_STRING is the version a program was built with;
/// the two differ where a program runs against a newer library of the same
/// major version. The string is the library's own and lives as long as it.
/// \snippet version_snippet.cpp version
KESTROPROGRESS_EXPORT const char* kestroProgressVersion() noexcept;
