/*
 * Keeps the list of modes and draws sheets of scenes into PNG files. Source files add modes during
 * static initialisation; AddSheet wraps a builder so that it runs only when its mode is called,
 * and hands the result to RenderSheet. That function measures all scenes first, then draws them
 * onto one bitmap at the shared scale, which must therefore be set before a mode runs.
 */
#include "tools/snapshot/Snapshot.h"

#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace snapshot {

namespace {
std::vector<TMode>& Registry() {
    // Made on the first call, so registration works whichever source file is initialised first.
    static std::vector<TMode> modes;
    return modes;
}

double gScale = 1.0;
constexpr int kPad = 10;
constexpr int kLabelHeight = 16;
} // namespace

void SetScale(double Scale) {
    gScale = Scale;
}

bool AddMode(const std::string& Name, const std::string& Help, TModeFn Fn) {
    Registry().push_back({Name, Help, std::move(Fn)});
    return true;
}

bool AddSheet(const std::string& Name, const std::string& Help, std::function<TSheet()> Build) {
    return AddMode(Name, Help,
                   [Build](const std::string& Out) { return RenderSheet(Build(), Out); });
}

const std::vector<TMode>& Modes() {
    return Registry();
}

int RenderSheet(const TSheet& Sheet, const std::string& OutPath) {
    try {
        // This pass must add up the same steps as the drawing loop below. One scene of 300 x 40
        // gives a width of 300 + 20 = 320 and a height of 10 + 16 + 40 + 10 = 76.
        int width = 200;
        int height = kPad;
        for (const TScene& s : Sheet) {
            width = std::max(width, s.Width + 2 * kPad);
            height += kLabelHeight + s.Height + kPad;
        }
        // The page is in device pixels; everything is drawn on it in logical
        // units through its DC's mapping.
        const int deviceWidth = vcl::ScaledLength(width, gScale);
        const int deviceHeight = vcl::ScaledLength(height, gScale);
        vcl::TBitmap page;
        page.SetPixelFormat(vcl::pf32bit);
        page.SetSize(deviceWidth, deviceHeight);
        vcl::TCanvas* c = page.Canvas();
        vcl::SetDCScale(c->Handle(), gScale);
        c->Brush()->SetColor(0xE8E8E8);
        c->FillRect(vcl::Rect(0, 0, width, height));
        c->Font()->SetName("DejaVu Sans");
        c->Font()->SetHeight(-11);
        c->Font()->SetColor(vcl::clBlack);
        int y = kPad;
        for (const TScene& s : Sheet) {
            c->TextOut(kPad, y, s.Label);
            y += kLabelHeight;
            if (s.Paint) s.Paint(c->Handle(), kPad, y);
            y += s.Height + kPad;
        }
        // GDI may batch drawing calls, so they are flushed before the pixels are read straight
        // from memory.
        win::GdiFlush();
        if (!SavePng(page.ScanLine(0), deviceWidth, deviceHeight, page.BytesPerLine(), OutPath)) {
            std::fprintf(stderr, "snapshot: cannot write %s\n", OutPath.c_str());
            return 1;
        }
        std::printf("wrote %s (%d x %d, %zu pictures)\n", OutPath.c_str(), deviceWidth,
                    deviceHeight, Sheet.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapshot: %s\n", e.what());
        return 1;
    }
}

} // namespace snapshot
