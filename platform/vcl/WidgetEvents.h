// What a windowed control's native widget reports back to the control it
// stands for. The control implements it; the widget knows no more of the
// control than this.
#pragma once

#include "platform/vcl/Types.h"

namespace vcl {

class TWinControl;

class TWidgetEvents {
public:
    // The control behind the events.
    virtual TWinControl* EventControl() = 0;
    virtual void WidgetPaint(const TRect& UpdateRect) = 0;
    virtual void WidgetResized(int W, int H) = 0;
    // The left button, in the control's client coordinates.
    virtual void WidgetMouseDown(int X, int Y) = 0;
    virtual void WidgetMouseUp(int X, int Y) = 0;
    // The widget may have come onto the screen or gone off it: shown or
    // hidden (also with an ancestor, as a tab page), moved to another
    // window, or its window minimised, restored, unmapped or exposed.
    virtual void WidgetShowingChanged() = 0;
    // The widget is being deleted by someone other than the control (its
    // host window went first).
    virtual void WidgetDestroyed() = 0;

protected:
    ~TWidgetEvents() = default;
};

} // namespace vcl
