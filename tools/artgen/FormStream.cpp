#include "tools/artgen/FormStream.h"

#include "tools/artgen/Artwork.h"

#include "platform/vcl/FormTextWriter.h"
#include "platform/vcl/FormTree.h"
#include "platform/vcl/TextEncoding.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace artgen {
namespace {

using vcl::dfm::Ident;
using vcl::dfm::Object;
using vcl::dfm::Value;

vcl::dfm::Set SetOf(std::initializer_list<std::string_view> members) {
    vcl::dfm::Set set;
    for (std::string_view m : members)
        set.members.emplace_back(m);
    return set;
}

// Builds the tree object by object: Begin opens a child of the open object,
// End closes it, the property calls add to the open one.
class FormBuilder {
public:
    void Begin(std::string_view name, std::string_view className) {
        Object obj;
        obj.name = name;
        obj.className = className;
        if (FOpen.empty()) {
            FRoot = std::move(obj);
            FOpen.push_back(&FRoot);
        } else {
            FOpen.push_back(&FOpen.back()->children.emplace_back(std::move(obj)));
        }
    }
    void End() { FOpen.pop_back(); }

    void Prop(std::string_view name, Value value) {
        FOpen.back()->properties.push_back({std::string(name), std::move(value), 0});
    }
    void Prop(std::string_view name, long long value) { Prop(name, Value(std::int64_t{value})); }
    void Id(std::string_view name, std::string_view ident) {
        Prop(name, Value(Ident{std::string(ident)}));
    }
    void Str(std::string_view name, std::string_view value) {
        Prop(name, Value(vcl::dfm::FromUtf8(value)));
    }

    void Bounds(int left, int top, int width, int height) {
        Prop("Left", left);
        Prop("Top", top);
        Prop("Width", width);
        Prop("Height", height);
    }
    void Font(std::string_view charset, Value colour, int height, std::string_view name,
              vcl::dfm::Set style) {
        Id("Font.Charset", charset);
        Prop("Font.Color", std::move(colour));
        Prop("Font.Height", height);
        Str("Font.Name", name);
        Prop("Font.Style", std::move(style));
    }
    void Strings(std::string_view name, std::initializer_list<std::string_view> items) {
        vcl::dfm::List list;
        list.items.reserve(items.size());
        for (std::string_view item : items)
            list.items.push_back(Value(vcl::dfm::FromUtf8(item)));
        Prop(name, std::move(list));
    }
    void Picture(std::string_view name, const vcl::bmp::Image& image) {
        Prop(std::string(name) + ".Data", vcl::dfm::Binary{BitmapData(image)});
    }

    const Object& Root() const { return FRoot; }

private:
    Object FRoot;
    // Children are only added to the innermost open object, so the pointers
    // to the outer ones stay valid.
    std::vector<Object*> FOpen;
};

// The caption font shared by the three bars, apart from colour, size and style.
void BarFont(FormBuilder& w, Value colour, int height, vcl::dfm::Set style) {
    w.Font("RUSSIAN_CHARSET", std::move(colour), height, "Segoe UI", std::move(style));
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

std::string Unit1Form() {
    FormBuilder w;
    w.Begin("Form1", "TForm1");
    w.Prop("Left", 219);
    w.Prop("Top", 108);
    w.Prop("BorderIcons", SetOf({"biSystemMenu", "biMinimize"}));
    w.Id("BorderStyle", "bsSingle");
    w.Str("Caption", "TKestroProgress Example");
    w.Prop("ClientHeight", 217);
    w.Prop("ClientWidth", 394);
    w.Id("Color", "clBtnFace");
    w.Font("DEFAULT_CHARSET", Ident{"clWindowText"}, -11, "MS Sans Serif", SetOf({}));
    w.Id("OldCreateOrder", "False");
    w.Id("Position", "poScreenCenter");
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
    w.Id("Orientation", "trHorizontal");
    w.Prop("Frequency", 1);
    w.Prop("Position", 118);
    w.Prop("SelEnd", 0);
    w.Prop("SelStart", 0);
    w.Prop("TabOrder", 0);
    w.Id("TickMarks", "tmBottomRight");
    w.Id("TickStyle", "tsNone");
    w.Id("OnChange", "TrackBar1Change");
    w.End();

    w.Begin("CheckBox2", "TCheckBox");
    w.Bounds(16, 178, 73, 17);
    w.Str("Caption", "ShowText");
    w.Id("Checked", "True");
    w.Id("State", "cbChecked");
    w.Prop("TabOrder", 1);
    w.Id("OnClick", "CheckBox2Click");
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
    w.Id("Style", "psStretch");
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 15788509);
    BarFont(w, std::int64_t{6244142}, -11, SetOf({}));
    w.End();

    w.Begin("KestroProgress1", "TKestroProgress");
    w.Bounds(13, 20, 350, 20);
    w.Picture("Images", CapsuleImages());
    w.Prop("Position", 118);
    w.Prop("Margin", 12);
    w.Prop("TextXOffset", 5);
    w.Prop("AnimInterval", 80);
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 16118249);
    BarFont(w, std::int64_t{5322270}, -12, SetOf({}));
    w.End();
    w.End(); // GroupBox1

    // The items come before the index that picks one of them.
    w.Begin("ComboBox1", "TComboBox");
    w.Bounds(191, 187, 97, 21);
    w.Id("Style", "csDropDownList");
    w.Prop("ItemHeight", 13);
    w.Strings("Items.Strings", {"Left", "Right", "Center", "Position"});
    w.Prop("ItemIndex", 3);
    w.Prop("TabOrder", 3);
    w.Str("Text", "Position");
    w.Id("OnClick", "ComboBox1Click");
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
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", 8677184);
    BarFont(w, Ident{"clWhite"}, -11, SetOf({"fsItalic"}));
    w.End();
    w.End(); // GroupBox2

    w.Begin("CheckBox1", "TCheckBox");
    w.Bounds(16, 162, 81, 17);
    w.Str("Caption", "Animated");
    w.Prop("TabOrder", 5);
    w.Id("OnClick", "CheckBox1Click");
    w.End();

    w.Begin("CheckBox3", "TCheckBox");
    w.Bounds(16, 194, 89, 17);
    w.Str("Caption", "TextShadow");
    w.Prop("TabOrder", 6);
    w.Id("OnClick", "CheckBox3Click");
    w.End();

    w.End(); // Form1
    return vcl::dfm::WriteText(w.Root(), vcl::dfm::LineBreak::CRLF);
}

} // namespace artgen
