// Fonts, brushes, canvases and bitmaps: the framework's drawing objects,
// each a thin owner of the matching Windows GDI object. Colours are in
// Colors.h.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/Colors.h"
#include "platform/win/Windows.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

// ---- font -----------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
using win::ANSI_CHARSET;
using win::DEFAULT_CHARSET;
using win::OEM_CHARSET;
using win::RUSSIAN_CHARSET;
using win::SYMBOL_CHARSET;
// The identifier map for TFontCharset properties ("RUSSIAN_CHARSET").
const TIdentMap& CharsetIdents();

class TFont : public TPersistent {
public:
    VCL_CLASSINFO()

    TFont();
    ~TFont() override;

    // Copies every attribute from another TFont, then fires OnChange once.
    void Assign(TPersistent* Source) override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // Points at PixelsPerInch: Height = -MulDiv(Size, PixelsPerInch, 72).
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int PixelsPerInch() const { return FPixelsPerInch; }

    // The GDI font for the current attributes; created on first use and
    // after each change. Owned by the font.
    win::HFONT Handle();

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
    win::HFONT FHandle = nullptr;
};

// ---- brush ----------------------------------------------------------------

class TBitmap;

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TPersistent {
public:
    VCL_CLASSINFO()

    TBrush();
    ~TBrush() override;
    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Not owned. A non-null bitmap makes this a pattern brush of a copy of
    // the bitmap's current picture (taken each time it is set).
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

    // Owned by the brush; null for bsClear.
    win::HBRUSH Handle();

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBitmap* FBitmap = nullptr;
    TBrushStyle FStyle = bsSolid;
    win::HBRUSH FHandle = nullptr;
};

// ---- canvas ---------------------------------------------------------------

class TCanvas : public TPersistent {
public:
    VCL_CLASSINFO()

    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }

    // The device context with the font, the brush and the text colour (the
    // font's Color through ColorToRGB) selected. May be null when the canvas
    // has no context to give.
    win::HDC Handle();
    void SetHandle(win::HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    void FillRect(const TRect& R);
    int TextWidth(const std::string& Text);
    int TextHeight(const std::string& Text);
    // Transparent text at (X, Y), top-left aligned, not clipped.
    void TextOut(int X, int Y, const std::string& Text);

protected:
    // Called by Handle() when no context is set; may set one with SetHandle.
    virtual void CreateHandle() {}
    void RequiredState();
    // Gives the DC back its original font and brush, so ours can be freed.
    void DeselectHandles();

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    win::HDC FHandle = nullptr;
    bool FSelected = false;
    win::HGDIOBJ FStockFont = nullptr;
    win::HGDIOBJ FStockBrush = nullptr;
};

// ---- bitmap ---------------------------------------------------------------

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

class TBitmap : public TPersistent {
public:
    VCL_CLASSINFO()

    TBitmap();
    ~TBitmap() override;

    // A TBitmap source copies its picture; null empties this bitmap.
    void Assign(TPersistent* Source) override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int Value);
    void SetHeight(int Value);
    // Keeps the overlapping part of the picture; new pixels are zero.
    // Negative sizes count as 0; a zero side makes the bitmap empty.
    void SetSize(int AWidth, int AHeight);
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // pf24bit and pf32bit are stored as such; pfDevice is stored as 32 bits.
    // Other formats raise. Converting 24 -> 32 bits makes every pixel opaque.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    int BitsPerPixel() const { return FPixelFormat == pf24bit ? 24 : 32; }

    // A canvas whose Handle is a memory DC with this bitmap selected.
    TCanvas* Canvas();
    // Row y, top row first, whatever the memory order; raises when y is out
    // of range or the bitmap is empty.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    int BytesPerLine() const { return FStride; }
    win::HBITMAP Handle() const { return FHandle; }

    // Whole BMP files. A malformed picture raises Exception and leaves this
    // bitmap as it was.
    void LoadFromBytes(const std::uint8_t* Data, std::size_t Size);
    void LoadFromBytes(const TBytes& Data) { LoadFromBytes(Data.data(), Data.size()); }
    void LoadFromStream(std::istream& Stream);
    void LoadFromFile(const std::string& FileName);
    TBytes SaveToBytes() const;
    void SaveToStream(std::ostream& Stream) const;
    void SaveToFile(const std::string& FileName) const;

    // The form stream's Data: a 32-bit little-endian length, then the BMP
    // file (length 0: empty bitmap). Only this picture is kept, not the
    // denser ones.
    void ReadData(const TBytes& Data);
    TBytes WriteData() const;

    // Denser pictures of this one, for high-density screens: the same
    // picture at Ratio (> 1) device pixels per pixel of this bitmap, about
    // Width() * Ratio by Height() * Ratio. This bitmap stays the picture at
    // its own size (Width, Height, ScanLine and streams see only it); a
    // blend from its canvas, or a brush made from it afterwards, onto a
    // canvas that maps at a scale above 1 reads the denser picture that
    // fits the scale best (the lowest ratio at or above it, else the
    // highest). AddDensity copies Picture, replacing one of the same
    // ratio; it raises for an empty bitmap or picture, a ratio not above 1,
    // a picture smaller than this one or of another pixel format, and
    // beyond kMaxDensities. A new size, pixel format or picture (SetSize,
    // SetPixelFormat, Load*, ReadData, Assign) takes them away, Assign
    // copying the source's; drawing on the pixels does not.
    static constexpr int kMaxDensities = win::MAX_BITMAPDENSITIES;
    void AddDensity(double Ratio, const TBitmap& Picture);
    void ClearDensities();
    int DensityCount() const { return static_cast<int>(FDensities.size()); }
    // Ascending by ratio; Index in [0, DensityCount()).
    double DensityRatio(int Index) const;
    const TBitmap& Density(int Index) const;

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    class BitmapCanvas;
    void Allocate(int AWidth, int AHeight, TPixelFormat Format);
    void ReplaceHandle(win::HBITMAP NewHandle, std::uint8_t* Bits, int AWidth, int AHeight,
                       TPixelFormat Format);

    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    TPixelFormat FPixelFormat = pfDevice;
    win::HBITMAP FHandle = nullptr;
    std::uint8_t* FBits = nullptr;
    std::unique_ptr<BitmapCanvas> FCanvas;
    struct TDensity {
        double Ratio;
        std::unique_ptr<TBitmap> Picture;
    };
    std::vector<TDensity> FDensities;
    void AttachDensities();
};

} // namespace vcl
