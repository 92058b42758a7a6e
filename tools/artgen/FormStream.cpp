/*
 * Builds the demo form as a tree of objects and renders that tree as form text with CRLF line
 * ends. A small builder keeps a stack of open objects, so nested Begin and End calls mirror the
 * nesting of the controls, and each property lands on the innermost open object. Order matters
 * throughout: properties are stored in call order, and several depend on earlier ones when the
 * form loads. Pictures are drawn, encoded and embedded as binary properties, while bar sizes and
 * colours come from the shared settings.
 */
#include "tools/artgen/FormStream.h"

#include "tools/artgen/Artwork.h"
#include "tools/artgen/DemoForm.h"

#include "platform/vcl/FormTextWriter.h"
#include "platform/vcl/FormTree.h"
#include "platform/vcl/TextEncoding.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace artgen {
namespace {

using vcl::dfm::Ident;
using vcl::dfm::Object;
using vcl::dfm::Value;

// An empty list gives an empty set, which is how a font with no style is stored.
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
    // The first call makes the root and later ones nest under the open object. A builder holds one
    // root: calling this again after the root has been closed would replace the finished tree.
    void Begin(std::string_view name, std::string_view className) {
        Object obj;
        obj.name = name;
        obj.className = className;
        if (FOpen.empty()) {
            FRoot = std::move(obj);
            FOpen.push_back(&FRoot);
        } else {
            // The pointer must be to the element inside the parent's children, not to the local
            // object, or later properties would miss the tree.
            FOpen.push_back(&FOpen.back()->children.emplace_back(std::move(obj)));
        }
    }
    // Drops only the pointer; the object stays in the tree. Needs an open object, since popping an
    // empty vector is undefined.
    void End() { FOpen.pop_back(); }

    // Appends without looking for an existing property of that name, so setting one twice stores
    // it twice.
    void Prop(std::string_view name, Value value) {
        FOpen.back()->properties.push_back({std::string(name), std::move(value), 0});
    }
    // Plain int arguments land here, because a standard conversion beats the user-defined one to
    // Value.
    void Prop(std::string_view name, long long value) { Prop(name, Value(std::int64_t{value})); }
    // For values written as bare names: enumeration members, True and False, named colours and
    // event handlers. Quoted text goes through Str.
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
    // The dotted names keep the font's settings as properties of the open object, with no child
    // object for the font. The colour is a Value so that it can be either a number or a name.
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
    // FOpen points at this member while the form is being built, so a builder must not be copied
    // or moved with objects open.
    Object FRoot;
    // Children are only added to the innermost open object, so the pointers
    // to the outer ones stay valid.
    std::vector<Object*> FOpen;
};

// The caption font shared by the three bars, apart from colour, size and style.
void BarFont(FormBuilder& w, const BarSettings& bar) {
    // A colour name wins over the number: the stripe bar stores clWhite, while the capsule bar,
    // having no name, stores 5322270.
    Value colour = bar.FontColorName ? Value(Ident{bar.FontColorName}) : Value(bar.FontColor);
    w.Font("RUSSIAN_CHARSET", std::move(colour), bar.FontHeight, "Segoe UI",
           bar.FontItalic ? SetOf({"fsItalic"}) : SetOf({}));
}

} // namespace

std::vector<std::uint8_t> BitmapData(const vcl::bmp::Image& image) {
    return vcl::bmp::FrameData(vcl::bmp::Encode(image));
}

std::string Unit1Form() {
    FormBuilder w;
    w.Begin("Form1", "TForm1");
    w.Prop("Left", 219);
    w.Prop("Top", 108);
    w.Prop("BorderIcons", SetOf({"biSystemMenu", "biMinimize"}));
    w.Id("BorderStyle", "bsSingle");
    w.Str("Caption", kWindowTitle);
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
    // Set before Position, so that 118 is not limited by a smaller default maximum. The 350 also
    // equals the width of all three bars.
    w.Prop("Max", 350);
    w.Id("Orientation", "trHorizontal");
    w.Prop("Frequency", 1);
    w.Prop("Position", kStartPosition);
    w.Prop("SelEnd", 0);
    w.Prop("SelStart", 0);
    // Tab orders run from 0 to 6 through the form's direct children in the order written; the
    // label has none.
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
    // Relative to the group box, which starts at 8, so the bar's left edge is at 21 on the form.
    w.Bounds(13, 48, kSlimBar.Width, kSlimBar.Height);
    // The pictures are stored in the same order as AllImages lists them, with this bar ahead of
    // KestroProgress1; keep the two in step.
    w.Picture("Images", SlimBarImages());
    w.Prop("Position", kStartPosition);
    w.Prop("Margin", kSlimBar.Margin);
    w.Prop("TextXOffset", kSlimBar.TextXOffset);
    w.Prop("AnimInterval", kSlimBar.AnimInterval);
    w.Id("Style", "psStretch");
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", kSlimBar.TextShadowColor);
    BarFont(w, kSlimBar);
    w.End();

    w.Begin("KestroProgress1", "TKestroProgress");
    w.Bounds(13, 20, kCapsuleBar.Width, kCapsuleBar.Height);
    w.Picture("Images", CapsuleImages());
    w.Prop("Position", kStartPosition);
    w.Prop("Margin", kCapsuleBar.Margin);
    w.Prop("TextXOffset", kCapsuleBar.TextXOffset);
    w.Prop("AnimInterval", kCapsuleBar.AnimInterval);
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", kCapsuleBar.TextShadowColor);
    BarFont(w, kCapsuleBar);
    w.End();
    w.End(); // GroupBox1

    // The items come before the index that picks one of them.
    w.Begin("ComboBox1", "TComboBox");
    w.Bounds(191, 187, 97, 21);
    w.Id("Style", "csDropDownList");
    w.Prop("ItemHeight", 13);
    w.Strings("Items.Strings", {"Left", "Right", "Center", "Position"});
    // Counted from zero, so 3 picks "Position", in agreement with Text below and with the
    // ptaPosition that all three bars start with.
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
    w.Bounds(12, 19, kStripeBar.Width, kStripeBar.Height);
    // All three pictures are 17 rows high, matching kStripeBar.Height.
    w.Picture("MainBitmap", BlueStripeTile());
    w.Picture("BackBitmap", GreyStripeTile());
    w.Picture("ForeBitmap", FrameOverlay());
    w.Prop("Position", kStartPosition);
    w.Prop("AnimInterval", kStripeBar.AnimInterval);
    w.Prop("Margin", kStripeBar.Margin);
    w.Prop("TextXOffset", kStripeBar.TextXOffset);
    w.Id("TextAlignment", "ptaPosition");
    w.Prop("TextShadowColor", kStripeBar.TextShadowColor);
    BarFont(w, kStripeBar);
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
    // The root is still valid after its own End, because the builder owns it.
    return vcl::dfm::WriteText(w.Root(), vcl::dfm::LineBreak::CRLF);
}

} // namespace artgen
