// TTrackBar: a slider with a range, a position, tick marks and a selection
// range drawn in its channel, on a Qt slider.
#pragma once

#include "platform/vcl/WinControl.h"

namespace vcl {

class TrackBarSlider;

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TTrackBar(TComponent* AOwner);
    ~TTrackBar() override;

    // Min and Max move each other along so that Min <= Max always holds;
    // Position is kept inside them.
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    // A different value moves the thumb and raises OnChange.
    void SetPosition(int Value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    // Tick spacing in positions (at least 1).
    int Frequency() const { return FFrequency; }
    void SetFrequency(int Value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);
    int SelStart() const { return FSelStart; }
    void SetSelStart(int Value);
    int SelEnd() const { return FSelEnd; }
    void SetSelEnd(int Value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);

    // Whether the channel shows the selection range now: the window has
    // TBS_ENABLESELRANGE in its style and SelEnd > SelStart.
    bool SelRangeShown() const;

    // Every scroll notification from the user (also one that leaves the
    // position as it was, e.g. pressing against an end) and every change
    // of Position from code.
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WindowStyleChanged(win::LONG OldStyle, win::LONG NewStyle) override;
    virtual void Changed();

private:
    void UserScrolled(int NewPosition);
    void ApplyRange();
    void ApplyLook();
    void ApplySelection();

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    TTrackBarOrientation FOrientation = trHorizontal;
    int FFrequency = 1;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int FSelStart = 0;
    int FSelEnd = 0;
    int FLineSize = 1;
    int FPageSize = 2;
    bool FSelRangeStyle = false;
    TrackBarSlider* FSlider = nullptr;
};

} // namespace vcl
