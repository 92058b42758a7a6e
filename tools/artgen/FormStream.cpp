#include "tools/artgen/FormStream.h"

#include "tools/artgen/Artwork.h"

#include <algorithm>
#include <string_view>

namespace artgen {
namespace {

void Indent(std::string& out, int depth) {
    out.append(std::size_t(depth) * 2, ' ');
}

std::string Quote(std::string_view s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

// Writes objects and properties with two spaces of indentation per level.
class FormWriter {
public:
    void Begin(std::string_view name, std::string_view className) {
        Line("object " + std::string(name) + ": " + std::string(className));
        ++FDepth;
    }
    void End() {
        --FDepth;
        Line("end");
    }
    void Prop(std::string_view name, std::string_view value) {
        Line(std::string(name) + " = " + std::string(value));
    }
    void Prop(std::string_view name, long long value) { Prop(name, std::to_string(value)); }
    void Str(std::string_view name, std::string_view value) { Prop(name, Quote(value)); }

    void Bounds(int left, int top, int width, int height) {
        Prop("Left", left);
        Prop("Top", top);
        Prop("Width", width);
        Prop("Height", height);
    }
    void Font(std::string_view charset, std::string_view colour, int height, std::string_view name,
              std::string_view style) {
        Prop("Font.Charset", charset);
        Prop("Font.Color", colour);
        Prop("Font.Height", height);
        Str("Font.Name", name);
        Prop("Font.Style", style);
    }
    void Strings(std::string_view name, std::initializer_list<std::string_view> items) {
        Line(std::string(name) + " = (");
        std::size_t i = 0;
        for (std::string_view item : items) {
            Indent(FOut, FDepth + 1);
            FOut += Quote(item);
            if (++i == items.size()) FOut += ')';
            FOut += kFormLineEnd;
        }
    }
    void Picture(std::string_view name, const vcl::bmp::Image& image) {
        FOut += HexProperty(std::string(name) + ".Data", BitmapData(image), FDepth);
    }

    std::string Text() const { return FOut; }

private:
    void Line(const std::string& s) {
        Indent(FOut, FDepth);
        FOut += s;
        FOut += kFormLineEnd;
    }

    std::string FOut;
    int FDepth = 0;
};

// The caption font shared by the three bars, apart from colour, size and style.
void BarFont(FormWriter& w, std::string_view colour, int height, std::string_view style) {
    w.Font("RUSSIAN_CHARSET", colour, height, "Segoe UI", style);
}

} // namespace

std::vector<std::uint8_t> BitmapData(const vcl::bmp::Image& image) {
    const std::vector<std::uint8_t> file = vcl::bmp::Encode(image);
    const auto n = std::uint32_t(file.size());
    std::vector<std::uint8_t> data(4 + file.size());
    for (int i = 0; i < 4; ++i)
        data[std::size_t(i)] = std::uint8_t(n >> (8 * i));
    std::copy(file.begin(), file.end(), data.begin() + 4);
    return data;
}

std::string HexProperty(const std::string& name, const std::vector<std::uint8_t>& bytes,
                        int indent) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr std::size_t kBytesPerLine = 32;
    std::string out;
    Indent(out, indent);
    out += name + " = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) {
            out += kFormLineEnd;
            Indent(out, indent + 1);
        }
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    out += '}';
    out += kFormLineEnd;
    return out;
}

std::string Unit1Form() {
    FormWriter w;
    w.Begin("Form1", "TForm1");
    w.Prop("Left", 219);
    w.Prop("Top", 108);
    w.Prop("BorderIcons", "[biSystemMenu, biMinimize]");
    w.Prop("BorderStyle", "bsSingle");
    w.Str("Caption", "TKestroProgress Example");
    w.Prop("ClientHeight", 217);
    w.Prop("ClientWidth", 394);
    w.Prop("Color", "clBtnFace");
    w.Font("DEFAULT_CHARSET", "clWindowText", -11, "MS Sans Serif", "[]");
    w.Prop("OldCreateOrder", "False");
    w.Prop("Position", "poScreenCenter");
    w.Prop("PixelsPerInch", 96);
    w.Prop("TextHeight", 13);

    w.Begin("Label1", "TLabel");
    w.Bounds(112, 190, 72, 13);
    w.Str("Caption", "Text alignment:");
    w.End();

    // Every handler binding follows the value that would raise it, so loading
    // the form runs no handler.
    w.Begin("TrackBar1", "TTrackBar");
    w.Bounds(120, 160, 261, 22);
    w.Prop("Max", 350);
    w.Prop("Orientation", "trHorizontal");
    w.Prop("Frequency", 1);
    w.Prop("Position", 118);
    w.Prop("SelEnd", 0);
    w.Prop("SelStart", 0);
    w.Prop("TabOrder", 0);
    w.Prop("TickMarks", "tmBottomRight");
    w.Prop("TickStyle", "tsNone");
    w.Prop("OnChange", "TrackBar1Change");
    w.End();

    w.Begin("CheckBox2", "TCheckBox");
    w.Bounds(16, 178, 73, 17);
    w.Str("Caption", "ShowText");
    w.Prop("Checked", "True");
    w.Prop("State", "cbChecked");
    w.Prop("TabOrder", 1);
    w.Prop("OnClick", "CheckBox2Click");
    w.End();

    w.Begin("GroupBox1", "TGroupBox");
    w.Bounds(8, 8, 377, 83);
    w.Str("Caption", "TKestroProgress");
    w.Prop("TabOrder", 2);

    // Each bar's size comes before its position: the caption is computed
    // from both.
    w.Begin("KestroProgress2", "TKestroProgress");
    w.Bounds(13, 48, 350, 20);
    w.Picture("Images", SlimBarImages());
    w.Prop("Position", 118);
    w.Prop("Margin", 4);
    w.Prop("TextXOffset", 4);
    w.Prop("AnimInterval", 40);
    w.Prop("Style", "psStretch");
    w.Prop("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 15788509);
    BarFont(w, "6244142", -11, "[]");
    w.End();

    w.Begin("KestroProgress1", "TKestroProgress");
    w.Bounds(13, 20, 350, 20);
    w.Picture("Images", CapsuleImages());
    w.Prop("Position", 118);
    w.Prop("Margin", 12);
    w.Prop("TextXOffset", 5);
    w.Prop("AnimInterval", 80);
    w.Prop("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 16118249);
    BarFont(w, "5322270", -12, "[]");
    w.End();
    w.End(); // GroupBox1

    // The items come before the index that picks one of them.
    w.Begin("ComboBox1", "TComboBox");
    w.Bounds(191, 187, 97, 21);
    w.Prop("Style", "csDropDownList");
    w.Prop("ItemHeight", 13);
    w.Strings("Items.Strings", {"Left", "Right", "Center", "Position"});
    w.Prop("ItemIndex", 3);
    w.Prop("TabOrder", 3);
    w.Str("Text", "Position");
    w.Prop("OnClick", "ComboBox1Click");
    w.End();

    w.Begin("GroupBox2", "TGroupBox");
    w.Bounds(8, 104, 377, 50);
    w.Str("Caption", "TKestroAniProgress");
    w.Prop("TabOrder", 4);

    w.Begin("KestroAniProgress1", "TKestroAniProgress");
    w.Bounds(12, 19, 350, 17);
    w.Picture("MainBitmap", BlueStripeTile());
    w.Picture("BackBitmap", GreyStripeTile());
    w.Picture("ForeBitmap", FrameOverlay());
    w.Prop("Position", 118);
    w.Prop("AnimInterval", 20);
    w.Prop("Margin", 5);
    w.Prop("TextXOffset", 3);
    w.Prop("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 8677184);
    BarFont(w, "clWhite", -11, "[fsItalic]");
    w.End();
    w.End(); // GroupBox2

    w.Begin("CheckBox1", "TCheckBox");
    w.Bounds(16, 162, 81, 17);
    w.Str("Caption", "Animated");
    w.Prop("TabOrder", 5);
    w.Prop("OnClick", "CheckBox1Click");
    w.End();

    w.Begin("CheckBox3", "TCheckBox");
    w.Bounds(16, 194, 89, 17);
    w.Str("Caption", "TextShadow");
    w.Prop("TabOrder", 6);
    w.Prop("OnClick", "CheckBox3Click");
    w.End();

    w.End(); // Form1
    return w.Text();
}

} // namespace artgen
