// Event dispatch from the window system: code that Qt calls (signals, event
// overrides) runs the control's handler through DispatchEvent, so that no
// exception unwinds through Qt.
#pragma once

namespace vcl {

// Shows the exception being handled: through the handler the application
// object installs, or on standard error when there is none.
void HandleEventException() noexcept;

// Installs the handler HandleEventException passes to (null: standard error).
using TEventExceptionHandler = void (*)() noexcept;
void SetEventExceptionHandler(TEventExceptionHandler Handler) noexcept;

template <typename F> void DispatchEvent(F&& Fn) noexcept {
    try {
        Fn();
    } catch (...) {
        HandleEventException();
    }
}

} // namespace vcl
