// The one Qt application object of a test program. Windows, fonts and timers
// need it; CTest runs the tests with QT_QPA_PLATFORM=offscreen, so no display
// is needed.
#pragma once

namespace testsupport {

// Makes the application object (a QApplication, so that widgets work too)
// unless one exists. A program that links QtApplication.cpp has it from before
// its first test until after its last; a test that needs it earlier (in a
// static) calls this.
void EnsureQtApplication();

} // namespace testsupport
