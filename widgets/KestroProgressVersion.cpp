/*
 * Returns the version string compiled into the library, not the caller's.
 */
#include <KestroProgress/KestroProgressGlobal.h>

const char* kestroProgressVersion() noexcept {
    return KESTROPROGRESS_VERSION_STRING;
}
