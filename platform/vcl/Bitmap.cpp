// TBitmap: a top-down DIB section (24 or 32 bits per pixel) with a memory DC
// canvas, loaded from and saved to BMP files through the BMP codec.
#include "platform/vcl/BmpCodec.h"
#include "platform/vcl/Dib.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>

namespace vcl {

// The bitmap's canvas: a memory DC with the bitmap selected, made on first use.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap* Owner) : FOwner(Owner) {}
    // The DC belongs to this class, so the canvas is detached from it first and then the DC is
    // deleted.
    ~BitmapCanvas() override {
        SetHandle(nullptr);
        if (FDC) win::DeleteDC(FDC);
    }
    // The bitmap changed its handle: select the new one, or the DC's own
    // placeholder when it became empty, so the old one can be deleted.
    void BitmapChanged() {
        if (FDC) SelectCurrent();
    }

protected:
    // The DC is made once and kept, so a later call only hands the same one back to the canvas. A
    // bitmap that changed before the DC existed needs no catching up, because SelectCurrent reads
    // the owner's handle at this point.
    void CreateHandle() override {
        if (!FDC) {
            FDC = win::CreateCompatibleDC(nullptr);
            SelectCurrent();
        }
        SetHandle(FDC);
    }

private:
    void SelectCurrent() {
        win::HGDIOBJ target = FOwner->FHandle ? static_cast<win::HGDIOBJ>(FOwner->FHandle) : FStock;
        // The owner is empty and nothing was ever selected, so the DC still holds its placeholder.
        if (!target) return;
        win::HGDIOBJ previous = win::SelectObject(FDC, target);
        // Only the first selection returns the placeholder. Later ones return an earlier bitmap
        // handle, which ReplaceHandle is about to delete and which must not be remembered.
        if (!FStock) FStock = previous;
    }

    TBitmap* FOwner;
    win::HDC FDC = nullptr;
    win::HGDIOBJ FStock = nullptr; // the placeholder a new DC holds
};

const TClassInfo& TBitmap::ClassInfo() {
    static const TClassInfo info = TClassInfo::Make<TBitmap>("TBitmap", &TPersistent::ClassInfo())
                                       .Binary("Data", &TBitmap::WriteData, &TBitmap::ReadData)
                                       .Build();
    return info;
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The DC goes first so that the bitmap is no longer selected anywhere.
    FCanvas.reset();
    if (FHandle) win::DeleteObject(FHandle);
}

namespace {

// A plain holder that frees nothing: the handle has no owner until ReplaceHandle takes it, so the
// steps between CreateDib and ReplaceHandle must not throw.
struct NewDib {
    win::HBITMAP Handle = nullptr;
    std::uint8_t* Bits = nullptr;
};

int StrideOf(int Width, int Bpp) {
    // Rows are padded to whole 32-bit units. At 24 bits, 5 pixels are 120 bits; (120 + 31) / 32
    // gives 4 units, so 16 bytes for 15 bytes of pixels. The product is taken in 64 bits so that a
    // large width cannot overflow it.
    std::int64_t bytes = (static_cast<std::int64_t>(Width) * Bpp + 31) / 32 * 4;
    return static_cast<int>(bytes);
}

NewDib CreateDib(int Width, int Height, int Bpp) {
    const TDib dib = TryCreateDib(Width, Height, Bpp);
    // Callers create the new DIB before they touch the old one, so this exception leaves the
    // current picture as it was.
    if (!dib.Handle)
        throw Exception("Out of system resources: cannot create a " + std::to_string(Width) +
                        " x " + std::to_string(Height) + " bitmap");
    return NewDib{dib.Handle, dib.Bits};
}

} // namespace

// Takes ownership of NewHandle and releases the old handle; every change of pixels storage passes
// through here. A null NewHandle makes the bitmap 0 x 0 but still sets the format. It does not
// call Changed, which is left to the callers.
void TBitmap::ReplaceHandle(win::HBITMAP NewHandle, std::uint8_t* Bits, int AWidth, int AHeight,
                            TPixelFormat Format) {
    win::HBITMAP old = FHandle;
    FHandle = NewHandle;
    FBits = Bits;
    FWidth = NewHandle ? AWidth : 0;
    FHeight = NewHandle ? AHeight : 0;
    FPixelFormat = Format;
    // Asked only after the new handle and format are stored, so that the stride belongs to the new
    // picture.
    FStride = NewHandle ? StrideOf(AWidth, BitsPerPixel()) : 0;
    if (FCanvas) FCanvas->BitmapChanged();
    if (old) win::DeleteObject(old);
    // Denser pictures of the picture that went go with it.
    FDensities.clear();
}

// Resizes or converts by building a second DIB and copying the shared top-left part into it. Sides
// below zero count as zero, and every format but pf24bit takes 32 bits. Denser pictures are lost,
// since ReplaceHandle drops them.
void TBitmap::Allocate(int AWidth, int AHeight, TPixelFormat Format) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    int bpp = Format == pf24bit ? 24 : 32;
    if (AWidth == 0 || AHeight == 0) {
        ReplaceHandle(nullptr, nullptr, 0, 0, Format);
        return;
    }
    NewDib d = CreateDib(AWidth, AHeight, bpp);
    // Keep what overlaps, converting between 24 and 32 bits when needed.
    if (FBits) {
        int w = std::min(AWidth, FWidth);
        int h = std::min(AHeight, FHeight);
        int oldBpp = BitsPerPixel();
        int newStride = StrideOf(AWidth, bpp);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = FBits + static_cast<std::size_t>(y) * FStride;
            std::uint8_t* dst = d.Bits + static_cast<std::size_t>(y) * newStride;
            if (oldBpp == bpp) {
                // Only the pixel bytes are copied, because the padding and the stride differ
                // between the two widths.
                std::memcpy(dst, src, static_cast<std::size_t>(w) * (bpp / 8));
            } else if (bpp == 32) {
                for (int x = 0; x < w; ++x) {
                    std::memcpy(dst + x * 4, src + x * 3, 3);
                    // A 24-bit source has no alpha, so its pixels become opaque.
                    dst[x * 4 + 3] = 255;
                }
            } else {
                // The fourth byte is dropped: pixel 2 moves from bytes 8..10 to bytes 6..8.
                for (int x = 0; x < w; ++x)
                    std::memcpy(dst + x * 3, src + x * 4, 3);
            }
        }
    }
    ReplaceHandle(d.Handle, d.Bits, AWidth, AHeight, Format);
}

// Makes a deep copy of another TBitmap, denser pictures included. A null Source empties the
// bitmap, keeps its pixel format and reports a change even if it was empty already.
void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        if (!Empty() || FHandle) {
            ReplaceHandle(nullptr, nullptr, 0, 0, FPixelFormat);
        }
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        // Without this, the bitmap would replace its own handle and lose its denser pictures
        // before they were copied.
        if (b == this) return;
        if (b->Empty()) {
            ReplaceHandle(nullptr, nullptr, 0, 0, b->FPixelFormat);
        } else {
            NewDib d = CreateDib(b->FWidth, b->FHeight, b->BitsPerPixel());
            // Equal width and depth give equal strides, so the whole buffer can be copied at once,
            // padding included.
            std::memcpy(d.Bits, b->FBits, static_cast<std::size_t>(b->FStride) * b->FHeight);
            ReplaceHandle(d.Handle, d.Bits, b->FWidth, b->FHeight, b->FPixelFormat);
            // This has to follow ReplaceHandle, which clears FDensities. The recursion stops one
            // level down, because AddDensity strips the denser pictures from what it stores.
            for (const TDensity& density : b->FDensities) {
                auto copy = std::make_unique<TBitmap>();
                copy->Assign(density.Picture.get());
                FDensities.push_back({density.Ratio, std::move(copy)});
            }
            AttachDensities();
        }
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// On a new bitmap, a width of 100 gives 100 x 0 without pixels; a height of 50 then reaches
// SetSize(100, 50), which allocates.
void TBitmap::SetWidth(int Value) {
    SetSize(Value, FHeight);
}
void TBitmap::SetHeight(int Value) {
    SetSize(FWidth, Value);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // An unchanged size keeps the denser pictures and raises no OnChange.
    if (AWidth == FWidth && AHeight == FHeight) return;
    // A bitmap with one zero side keeps the other side (as Width then
    // Height are set one by one) but has no pixels.
    if (AWidth == 0 || AHeight == 0) {
        ReplaceHandle(nullptr, nullptr, 0, 0, FPixelFormat);
        // ReplaceHandle has just set both sides to 0, so the requested ones are stored again.
        FWidth = AWidth;
        FHeight = AHeight;
    } else {
        Allocate(AWidth, AHeight, FPixelFormat);
    }
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value != pf24bit && Value != pf32bit && Value != pfDevice)
        throw Exception("Unsupported pixel format: only 24 and 32 bits per pixel are supported");
    if (Value == FPixelFormat) return;
    // With pixels present the picture is converted, which also drops its denser pictures. Going
    // between pf32bit and pfDevice allocates anew too, although both take 32 bits.
    if (FHandle)
        Allocate(FWidth, FHeight, Value);
    else
        FPixelFormat = Value;
    Changed();
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<BitmapCanvas>(this);
    return FCanvas.get();
}

std::uint8_t* TBitmap::ScanLine(int y) {
    return const_cast<std::uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(y));
}

// Row 0 is the top row. The pointer holds only until the handle is replaced, for instance by a new
// size, format or picture.
const std::uint8_t* TBitmap::ScanLine(int y) const {
    if (!FBits || y < 0 || y >= FHeight)
        throw Exception("Scan line index out of range (" + std::to_string(y) + ")");
    // GDI may hold drawing back in a batch; flushing it makes what was drawn on the canvas visible
    // in the memory.
    win::GdiFlush();
    return FBits + static_cast<std::size_t>(y) * FStride;
}

void TBitmap::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
    // Decode fully first: a malformed file leaves the current picture alone.
    bmp::Image img = bmp::Decode(Data, Size);
    TPixelFormat fmt = img.bitsPerPixel == 32 ? pf32bit : pf24bit;
    int bpp = img.bitsPerPixel == 32 ? 32 : 24;
    std::size_t rowBytes = static_cast<std::size_t>(img.width) * (bpp / 8);
    // The buffer must cover all rows: 5 x 2 pixels at 24 bits need 2 * 15 = 30 bytes. A picture
    // with a zero side is accepted as empty instead of being refused.
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() < rowBytes * img.height) {
        if (img.width == 0 || img.height == 0) {
            ReplaceHandle(nullptr, nullptr, 0, 0, fmt);
            Changed();
            return;
        }
        throw Exception("BMP: decoded picture is inconsistent");
    }
    NewDib d = CreateDib(img.width, img.height, bpp);
    int stride = StrideOf(img.width, bpp);
    // Decoded rows are packed while DIB rows are padded: at 5 pixels and 24 bits, row 1 goes from
    // offset 15 to offset 16.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(d.Bits + static_cast<std::size_t>(y) * stride, img.pixels.data() + y * rowBytes,
                    rowBytes);
    ReplaceHandle(d.Handle, d.Bits, img.width, img.height, fmt);
    Changed();
}

// Reads to the end of the stream, so nothing else may follow the picture there.
void TBitmap::LoadFromStream(std::istream& Stream) {
    TBytes bytes{std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
    LoadFromBytes(bytes);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
    std::ifstream f(FileName, std::ios::binary);
    if (!f) throw Exception("Cannot open file \"" + FileName + "\"");
    LoadFromStream(f);
}

TBytes TBitmap::SaveToBytes() const {
    bmp::Image img;
    img.width = Empty() ? 0 : FWidth;
    img.height = Empty() ? 0 : FHeight;
    img.bitsPerPixel = BitsPerPixel();
    img.sourceBitsPerPixel = img.bitsPerPixel;
    if (FBits) {
        win::GdiFlush();
        std::size_t rowBytes = static_cast<std::size_t>(FWidth) * (img.bitsPerPixel / 8);
        // Sized exactly for packed rows, since Encode refuses a buffer of the wrong size.
        img.pixels.resize(rowBytes * FHeight);
        for (int y = 0; y < FHeight; ++y)
            std::memcpy(img.pixels.data() + y * rowBytes,
                        FBits + static_cast<std::size_t>(y) * FStride, rowBytes);
    }
    return bmp::Encode(img);
}

void TBitmap::SaveToStream(std::ostream& Stream) const {
    TBytes bytes = SaveToBytes();
    Stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    if (!Stream) throw Exception("Stream write error");
}

void TBitmap::SaveToFile(const std::string& FileName) const {
    std::ofstream f(FileName, std::ios::binary);
    if (!f) throw Exception("Cannot create file \"" + FileName + "\"");
    SaveToStream(f);
}

void TBitmap::ReadData(const TBytes& Data) {
    const bmp::FramedFile file = bmp::UnframeData(Data.data(), Data.size());
    // The result points into Data, which therefore has to stay alive until LoadFromBytes is done.
    // A count of 0 stands for an empty picture.
    if (file.size == 0) {
        Assign(nullptr);
        return;
    }
    LoadFromBytes(file.data, file.size);
}

// Only the bitmap's own pixels are written; denser pictures are not part of the block.
TBytes TBitmap::WriteData() const {
    return bmp::FrameData(Empty() ? TBytes{} : SaveToBytes());
}

void TBitmap::AddDensity(double Ratio, const TBitmap& Picture) {
    if (Empty() || Picture.Empty()) throw Exception("Denser picture: neither bitmap may be empty");
    // NaN is caught by isfinite, as it would pass the comparison with 1.
    if (!std::isfinite(Ratio) || Ratio <= 1.0)
        throw Exception("Denser picture: the ratio must be above 1");
    if (Picture.FWidth < FWidth || Picture.FHeight < FHeight ||
        Picture.BitsPerPixel() != BitsPerPixel())
        throw Exception("Denser picture: smaller than the bitmap or of another pixel format");
    // Ratios match only when exactly equal. A match is replaced in place, so it is allowed even
    // when the list is full.
    auto same = std::find_if(FDensities.begin(), FDensities.end(),
                             [&](const TDensity& D) { return D.Ratio == Ratio; });
    if (same == FDensities.end() && DensityCount() >= kMaxDensities)
        throw Exception("Denser picture: at most " + std::to_string(kMaxDensities));
    auto copy = std::make_unique<TBitmap>();
    // Assign takes a non-const pointer but only reads from a TBitmap source.
    copy->Assign(const_cast<TBitmap*>(&Picture));
    copy->ClearDensities();
    if (same != FDensities.end()) {
        same->Picture = std::move(copy);
    } else {
        FDensities.push_back({Ratio, std::move(copy)});
        // Ascending order makes the index follow the ratio: adding 1.5 after 2.0 puts 1.5 at index
        // 0 and moves 2.0 to index 1.
        std::stable_sort(FDensities.begin(), FDensities.end(),
                         [](const TDensity& A, const TDensity& B) { return A.Ratio < B.Ratio; });
    }
    AttachDensities();
    Changed();
}

void TBitmap::ClearDensities() {
    if (FDensities.empty()) return;
    FDensities.clear();
    // With the list now empty, this passes a count of 0 for the handle.
    AttachDensities();
    Changed();
}

double TBitmap::DensityRatio(int Index) const {
    if (Index < 0 || Index >= DensityCount())
        throw Exception("Density index out of range (" + std::to_string(Index) + ")");
    return FDensities[static_cast<std::size_t>(Index)].Ratio;
}

// The reference lasts only until this density is replaced or the list is cleared, which any change
// of handle does.
const TBitmap& TBitmap::Density(int Index) const {
    if (Index < 0 || Index >= DensityCount())
        throw Exception("Density index out of range (" + std::to_string(Index) + ")");
    return *FDensities[static_cast<std::size_t>(Index)].Picture;
}

// The platform's bitmap learns of the denser pictures, which stay owned here.
void TBitmap::AttachDensities() {
    // Needed after each change to FDensities, because the platform is given the pictures' raw
    // handles. Without a handle there is nothing to attach them to.
    if (!FHandle) return;
    std::vector<win::BITMAPDENSITY> list;
    for (const TDensity& D : FDensities)
        list.push_back({D.Picture->FHandle, D.Ratio});
    win::SetBitmapDensities(FHandle, list.data(), static_cast<int>(list.size()));
}

// Callers run this as their last step, so the handler sees the bitmap in its finished state.
void TBitmap::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace vcl
