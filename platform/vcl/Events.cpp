/*
 * Routes the current exception to one replaceable, atomically stored handler, or to standard
 * error.
 */
#include "platform/vcl/Events.h"

#include <atomic>
#include <exception>
#include <iostream>

namespace vcl {

namespace {

std::atomic<TEventExceptionHandler> gHandler{nullptr};

} // namespace

void SetEventExceptionHandler(TEventExceptionHandler Handler) noexcept {
    gHandler.store(Handler);
}

void HandleEventException() noexcept {
    if (TEventExceptionHandler handler = gHandler.load()) {
        handler();
        return;
    }
    try {
        // Rethrows to recover the type; outside a catch block this would end the program.
        throw;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unknown exception" << std::endl;
    }
}

} // namespace vcl
