// Window messages as the framework's controls receive them through Dispatch.
#pragma once

#include "platform/win/Windows.h"

#include <cstdint>

namespace vcl {

using Cardinal = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Every message record starts with the 32-bit message number, so a handler
// can read Msg through any record type.
struct TMessage {
    Cardinal Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using win::WM_CREATE;
using win::WM_DESTROY;
using win::WM_PAINT;
using win::WM_SIZE;

} // namespace vcl
