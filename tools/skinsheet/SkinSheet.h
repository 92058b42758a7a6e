// The sheet: a skin's pictures shown as the library's widgets in every state
// a program shows, at scale 1 and 2, on a light and a dark background. Each
// cell is the widget rendered into an image of the cell's density, so the
// sheet holds exactly the pixels the widget paints.
#pragma once

#include "SheetOptions.h"
#include "SheetPictures.h"

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QProgressBar;

namespace skinsheet {

// What to draw: the pictures of either bar or both, and the settings.
struct SheetInput {
    std::optional<Picture> Skin;              // KestroProgressWidget's images
    std::optional<Picture> Done, Rest, Frame; // KestroAniProgressWidget's (Frame optional)
    int Margin = 0;
    FillStyle Fill = FillStyle::BitToBit;
    // A built-in skin worn by both bars instead of the pictures, with its
    // own margin and fill style.
    QString BuiltIn;
    QStringList Title; // the lines above the cells
};

// Reads the pictures O names and checks them; the sheet's title says what it
// was drawn from. The message of the first unfit picture, or empty.
QString LoadInput(const Options& O, SheetInput* In);

enum class BarKind { Skinned, Striped };

// The rows of the sheet, in order.
enum class CellState {
    Empty,
    OnePixel,
    Third,
    CapsOverlap,
    Full,
    Busy,
    Disabled,
    RightToLeft,
    Vertical
};
inline constexpr CellState kStates[] = {
    CellState::Empty,       CellState::OnePixel,    CellState::Third,
    CellState::CapsOverlap, CellState::Full,        CellState::Busy,
    CellState::Disabled,    CellState::RightToLeft, CellState::Vertical};

struct Cell {
    BarKind Bar;
    CellState State;
    int Scale; // 1 or 2
    bool Dark;
    QRect Rect; // in the sheet's pixels: the widget's size times Scale
};

struct Layout {
    QSize Size;
    std::vector<Cell> Cells;
};

// The bars' length in logical pixels: at least 210, and at least as long as
// the widest capped picture, so that the caps' overlap lies inside the bar.
// The bars' range is 0 to this length, so a value is a count of pixels.
int BarLength(const SheetInput& In);

// The margin a bar of Kind is drawn with: the one given, or the skin's.
int KindMargin(const SheetInput& In, BarKind Kind);

// The value a state shows on a bar of Length, in pixels of fill; busy is 0
// (its range is 0 to 0).
int StateValue(CellState State, int Length, int Margin);

QPalette LightPalette();
QPalette DarkPalette();

// A bar of Kind in State, with the pictures for Scale, in Palette, sized as
// its cell (logical pixels). The caller owns it.
QProgressBar* MakeBar(const SheetInput& In, BarKind Kind, CellState State, int Scale,
                      const QPalette& Palette);

Layout LayOut(const SheetInput& In);

// The whole sheet, one device pixel per pixel; null when it cannot be
// allocated.
QImage DrawSheet(const SheetInput& In);

} // namespace skinsheet
