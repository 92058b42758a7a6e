// The snapshot tool renders controls offscreen, one below the other with a
// label above each, into a PNG that a person can look at. Each kind of
// picture is a mode, chosen on the command line as "--<name> <out.png>";
// source files add their modes at start-up with AddMode or AddSheet.
#pragma once

#include "platform/win/Windows.h"

#include <functional>
#include <string>
#include <vector>

namespace snapshot {

// One picture on a sheet: Paint draws a Width x Height picture with its
// top-left corner at (X, Y) of DC (for a control: its PaintTo).
struct TScene {
    std::string Label;
    int Width = 0;
    int Height = 0;
    std::function<void(win::HDC DC, int X, int Y)> Paint;
};
using TSheet = std::vector<TScene>;

// A mode gets the output path and returns the process exit code.
using TModeFn = std::function<int(const std::string& OutPath)>;

// Registers "--Name"; returns true so it can initialise a static.
bool AddMode(const std::string& Name, const std::string& Help, TModeFn Fn);
// Registers "--Name" drawing the sheet that Build makes.
bool AddSheet(const std::string& Name, const std::string& Help, std::function<TSheet()> Build);

// Device pixels per logical pixel of the sheets RenderSheet draws (as on a
// high-density screen); 1 unless set.
void SetScale(double Scale);

// Lays the scenes out top to bottom on a light grey page and writes a PNG.
// Returns 0, or 1 after a message on standard error.
int RenderSheet(const TSheet& Sheet, const std::string& OutPath);

// Writes 32-bit top-down BGRA pixels as an opaque PNG.
bool SavePng(const std::uint8_t* Bits, int Width, int Height, int Stride, const std::string& Path);
// Makes the GUI object that text output needs; call once, first thing.
void StartGui(int& argc, char** argv);

struct TMode {
    std::string Name, Help;
    TModeFn Fn;
};
const std::vector<TMode>& Modes();

} // namespace snapshot
