// The demo window's layout built in code from Qt's stock widgets: the
// reference against which the demo's start-up and animation cost are measured.
#pragma once

class QWidget;

// Three QProgressBar in place of the three bars (350x20, 350x20, 350x17); with
// busy set they run Qt's indeterminate animation.
QWidget* BuildQtReferenceWindow(bool busy);
