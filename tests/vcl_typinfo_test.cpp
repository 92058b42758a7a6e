// Class registry and property tables: finding and creating classes, setting
// properties through their setters, defaults, inherited and republished
// entries, value conversion errors, published methods and fields.
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// Builds a sample control and a sample form with published class tables, then checks how a
// registry finds and creates classes and how table entries read and write live objects.
// TGadget::ClassInfo ties names to accessors; FindProperty looks an entry up by name, SetValue
// converts a TValue and calls the setter, GetValue goes the other way, and IsStored tells whether
// the value needs writing. The registry is shared by the whole program, so tests that need TGadget
// in it register it themselves and do not rely on run order.
enum EMode { mdFirst, mdSecond, mdThird };
enum EFlag { flA, flB, flC };
using TFlags = TSet<EFlag>;

// A control whose setters count their calls, so a test can tell a setter
// call from a field write.
class TGadget : public TCustomControl {
public:
    VCL_CLASSINFO()
    explicit TGadget(TComponent* owner) : TCustomControl(owner) {}

    int Position() const { return FPosition; }
    void SetPosition(int v) {
        ++SetterCalls;
        FPosition = v;
    }
    std::uint8_t Level() const { return FLevel; }
    void SetLevel(std::uint8_t v) { FLevel = v; }
    EMode Mode() const { return FMode; }
    void SetMode(EMode v) { FMode = v; }
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; }
    TFlags Flags() const { return FFlags; }
    void SetFlags(TFlags v) { FFlags = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& v) { FLabel = v; }
    TGadget* Buddy() const { return FBuddy; }
    void SetBuddy(TGadget* v) { FBuddy = v; }
    TBitmap* Picture() const { return FPicture.get(); }

    int SetterCalls = 0;

private:
    // The starting values repeat the defaults given in ClassInfo, for example true for Active and
    // 0.5 for Ratio. If one changes the other must follow, or a new gadget would count as altered
    // and its property as stored.
    int FPosition = 0;
    std::uint8_t FLevel = 0;
    EMode FMode = mdFirst;
    bool FActive = true;
    TFlags FFlags;
    double FRatio = 0.5;
    std::string FLabel;
    TGadget* FBuddy = nullptr;
    std::unique_ptr<TBitmap> FPicture = std::make_unique<TBitmap>();
};

// The table is built once, on the first call, and later calls return the same object. Callers rely
// on that address: the registry tests compare pointers to it.
const TClassInfo& TGadget::ClassInfo() {
    // The name lists must follow enumerator order, since names and values are matched by position:
    // 2 is mdThird. The last argument of the plain value entries is the default that IsStored
    // compares with. Picture has no setter, because the sub-object is changed in place. Publish
    // takes no accessors; it makes visible what a base class has already declared.
    static const TClassInfo info =
        TClassInfo::Make<TGadget>("TGadget", &TCustomControl::ClassInfo())
            .Int("Position", &TGadget::Position, &TGadget::SetPosition, 0)
            .Int("Level", &TGadget::Level, &TGadget::SetLevel, 0)
            .Enum("Mode", &TGadget::Mode, &TGadget::SetMode, {"mdFirst", "mdSecond", "mdThird"},
                  mdFirst)
            .Bool("Active", &TGadget::Active, &TGadget::SetActive, true)
            .Set("Flags", &TGadget::Flags, &TGadget::SetFlags, {"flA", "flB", "flC"},
                 std::vector<std::string>{})
            .Float("Ratio", &TGadget::Ratio, &TGadget::SetRatio, 0.5)
            .String("Label", &TGadget::Label, &TGadget::SetLabel, "")
            .Ref("Buddy", &TGadget::Buddy, &TGadget::SetBuddy)
            .Object("Picture", &TGadget::Picture, &TBitmap::ClassInfo())
            .Publish("Font")
            .Publish("Color")
            .Publish("ParentColor")
            .Build();
    return info;
}

// A form class with published fields and handlers, as a form unit has.
class TGadgetForm : public TForm {
public:
    VCL_CLASSINFO()
    using TForm::TForm;
    TGadget* Gadget1 = nullptr;
    std::vector<TObject*> Clicks;
    void Gadget1Click(TObject* sender) { Clicks.push_back(sender); }
};

const TClassInfo& TGadgetForm::ClassInfo() {
    // The strings are what FindField and FindMethod search for, so they must match the names used
    // in lookups; the member pointers tell the entries where to write and what to call.
    static const TClassInfo info = TClassInfo::Make<TGadgetForm>("TGadgetForm", &TForm::ClassInfo())
                                       .Field("Gadget1", &TGadgetForm::Gadget1)
                                       .Method("Gadget1Click", &TGadgetForm::Gadget1Click)
                                       .Build();
    return info;
}

std::vector<std::string> Names(const TClassInfo& info) {
    std::vector<std::string> r;
    for (const TPropInfo* p : info.Properties())
        r.push_back(p->Name);
    return r;
}

TEST(ClassRegistry, FindAndCreateARegisteredClass) {
    RegisterClass(TGadget::ClassInfo());
    RegisterClass(TGadget::ClassInfo()); // twice is harmless
    EXPECT_EQ(GetClass("tgadget"), &TGadget::ClassInfo());
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    EXPECT_THROW(FindClass("TNoSuchThing"), Exception);

    TComponent owner(nullptr);
    // The owner frees the new component, so the test does not delete it. The dynamic_cast below
    // proves that the factory made a real TGadget and not just some TComponent.
    TComponent* made = FindClass("TGadget").Create(&owner);
    ASSERT_NE(dynamic_cast<TGadget*>(made), nullptr);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(made->ClassName(), "TGadget");
}

TEST(ClassRegistry, ADifferentClassUnderATakenNameIsRefused) {
    RegisterClass(TGadget::ClassInfo());
    // Static, so that the table would outlive a registry entry pointing to it. TGadget is
    // registered first, which makes the names clash whichever test runs first.
    static const TClassInfo impostor =
        TClassInfo::Make<TComponent>("TGadget", &TComponent::ClassInfo()).Build();
    EXPECT_THROW(RegisterClass(impostor), Exception);
}

TEST(ClassRegistry, PalettePagesListTheirClassesInOrder) {
    RegisterComponents("TestPage", {&TGadget::ClassInfo(), &TTimer::ClassInfo()});
    // Registering the class on the page again adds no second entry and does not move it: the list
    // stays gadget, timer.
    RegisterComponents("TestPage", {&TGadget::ClassInfo()});
    auto classes = PaletteClasses("TestPage");
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0], &TGadget::ClassInfo());
    EXPECT_EQ(classes[1], &TTimer::ClassInfo());
    EXPECT_TRUE(PaletteClasses("NoSuchPage").empty());
    auto pages = PalettePages();
    EXPECT_NE(std::find(pages.begin(), pages.end(), "TestPage"), pages.end());

    // A class put on the palette becomes known to the registry.
    static const TClassInfo paletteOnly =
        TClassInfo::Make<TGadget>("TPaletteOnlyGadget", &TGadget::ClassInfo()).Build();
    ASSERT_EQ(GetClass("TPaletteOnlyGadget"), nullptr);
    RegisterComponents("TestPage", {&paletteOnly});
    EXPECT_EQ(GetClass("TPaletteOnlyGadget"), &paletteOnly);
}

TEST(ClassRegistry, FrameworkClassesAreKnownFromTheStart) {
    for (const char* name :
         {"TComponent", "TControl", "TWinControl", "TCustomControl", "TTimer", "TForm"}) {
        const TClassInfo* info = GetClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
    TComponent owner(nullptr);
    TComponent* t = FindClass("TTimer").Create(&owner);
    EXPECT_NE(dynamic_cast<TTimer*>(t), nullptr);
}

TEST(ClassRegistry, ClassesWithoutAPublicOwnerConstructorHaveNoFactory) {
    EXPECT_EQ(TFont::ClassInfo().Factory(), nullptr);
    EXPECT_THROW(TFont::ClassInfo().Create(nullptr), Exception);
    EXPECT_NE(TTimer::ClassInfo().Factory(), nullptr);
}

TEST(PropertyTables, InheritedTablesChainBaseFirst) {
    auto names = Names(TGadget::ClassInfo());
    // Gives names.size() for a missing name, so Tag and Left are first checked to lie below the
    // size; otherwise a missing name could pass as a late position.
    auto pos = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    ASSERT_LT(pos("Tag"), static_cast<long>(names.size()));
    ASSERT_LT(pos("Left"), static_cast<long>(names.size()));
    EXPECT_LT(pos("Tag"), pos("Left"));
    EXPECT_LT(pos("Left"), pos("Top"));
    EXPECT_LT(pos("Height"), pos("Position"));
    EXPECT_LT(pos("Position"), pos("Mode"));
    EXPECT_EQ(TGadget::ClassInfo().FindProperty("position"),
              TGadget::ClassInfo().FindProperty("Position"));
}

TEST(PropertyTables, ProtectedBasePropertiesAppearOnlyWhereRepublished) {
    // TControl declares Color, ParentColor and Font without publishing them.
    EXPECT_EQ(TCustomControl::ClassInfo().FindProperty("Color"), nullptr);
    // FindDeclared also sees entries that are declared but not published, which FindProperty
    // hides. Publish in a derived table makes such an entry visible there, while the base table
    // still hides it.
    EXPECT_NE(TCustomControl::ClassInfo().FindDeclared("Color"), nullptr);
    EXPECT_NE(TGadget::ClassInfo().FindProperty("Color"), nullptr);
    EXPECT_NE(TGadget::ClassInfo().FindProperty("Font"), nullptr);
    EXPECT_EQ(TGadget::ClassInfo().FindProperty("Visible"), nullptr);
}

TEST(PropertyTables, PublishingAnUndeclaredNameFailsAtBuild) {
    EXPECT_THROW(
        TClassInfo::Make<TGadget>("TBroken", &TCustomControl::ClassInfo()).Publish("NoSuchProp"),
        Exception);
}

TEST(PropertyTables, ValuesGoThroughTheSetters) {
    TGadget g(nullptr);
    const TClassInfo& info = TGadget::ClassInfo();
    info.FindProperty("Position")->SetValue(&g, TValue(42));
    EXPECT_EQ(g.Position(), 42);
    EXPECT_EQ(g.SetterCalls, 1);
    EXPECT_EQ(info.FindProperty("Position")->GetValue(&g), TValue(42));

    info.FindProperty("Mode")->SetValue(&g, TValue::Ident("mdThird"));
    EXPECT_EQ(g.Mode(), mdThird);
    EXPECT_EQ(info.FindProperty("Mode")->GetValue(&g), TValue::Ident("mdThird"));

    info.FindProperty("Active")->SetValue(&g, TValue::Ident("False"));
    EXPECT_FALSE(g.Active());

    // The names are given against enumerator order. The TFlags value keeps no input order, so
    // reading back must equal flA, flC.
    info.FindProperty("Flags")->SetValue(&g, TValue::Set({"flC", "flA"}));
    EXPECT_EQ(g.Flags(), (TFlags{flA, flC}));
    EXPECT_EQ(info.FindProperty("Flags")->GetValue(&g), TValue::Set({"flA", "flC"}));

    info.FindProperty("Ratio")->SetValue(&g, TValue(3));
    EXPECT_DOUBLE_EQ(g.Ratio(), 3.0);
    info.FindProperty("Label")->SetValue(&g, TValue("hello"));
    EXPECT_EQ(g.Label(), "hello");

    info.FindProperty("Color")->SetValue(&g, TValue::Ident("clRed"));
    EXPECT_EQ(g.Color(), clRed);
    EXPECT_FALSE(g.ParentColor());
}

TEST(PropertyTables, BadValuesRaiseNamingTheProperty) {
    TGadget g(nullptr);
    const TClassInfo& info = TGadget::ClassInfo();
    struct Case {
        const char* prop;
        TValue value;
    };
    // Several cases are values that a bare cast would let through: in a uint8_t 256 would wrap to
    // 0 and -1 to 255, and 1 << 40 would lose its upper bits and become 0 in an int. Mode has
    // indices 0 to 2, so 3 is out of range. Label does not turn a number into text.
    const Case cases[] = {
        {"Level", TValue(256)}, // beyond the setter's uint8_t
        {"Level", TValue(-1)},
        {"Position", TValue(std::int64_t{1} << 40)},
        {"Mode", TValue::Ident("mdFourth")},
        {"Mode", TValue(3)},
        {"Active", TValue::Ident("Maybe")},
        {"Flags", TValue::Set({"flA", "flZ"})},
        {"Position", TValue("text")},
        {"Position", TValue(2.5)},
        {"Color", TValue::Ident("clNoSuchColour")},
        {"Label", TValue(1)},
    };
    for (const Case& c : cases) {
        try {
            info.FindProperty(c.prop)->SetValue(&g, c.value);
            ADD_FAILURE() << c.prop << " accepted " << c.value.ToString();
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.prop), std::string::npos) << e.Message();
        }
    }
    // One gadget serves all the cases, so conversion has to fail before the setter runs for these
    // starting values to survive.
    EXPECT_EQ(g.Position(), 0);
    EXPECT_EQ(g.Level(), 0);
    EXPECT_EQ(g.Mode(), mdFirst);
}

TEST(PropertyTables, DefaultsDecideWhatIsStored) {
    TGadget g(nullptr);
    const TClassInfo& info = TGadget::ClassInfo();
    EXPECT_FALSE(info.FindProperty("Position")->IsStored(&g));
    EXPECT_FALSE(info.FindProperty("Active")->IsStored(&g));
    EXPECT_FALSE(info.FindProperty("Mode")->IsStored(&g));
    EXPECT_TRUE(info.FindProperty("Width")->IsStored(&g)); // no default: always
    g.SetPosition(5);
    // Active defaults to true, so false is the value that must be stored: the comparison is with
    // the declared default, not with zero.
    g.SetActive(false);
    EXPECT_TRUE(info.FindProperty("Position")->IsStored(&g));
    EXPECT_TRUE(info.FindProperty("Active")->IsStored(&g));
    // Colour and font are stored only while not taken from the parent.
    EXPECT_FALSE(info.FindProperty("Color")->IsStored(&g));
    g.SetColor(clRed);
    EXPECT_TRUE(info.FindProperty("Color")->IsStored(&g));
    EXPECT_FALSE(info.FindProperty("Font")->IsStored(&g));
    // The font is changed in place, with no setter of the gadget called, and the property must
    // still turn stored.
    g.Font()->SetHeight(-20);
    EXPECT_TRUE(info.FindProperty("Font")->IsStored(&g));
}

TEST(PropertyTables, SubObjectsAreReachedThroughTheirOwnTables) {
    TGadget g(nullptr);
    const TPropInfo* font = TGadget::ClassInfo().FindProperty("Font");
    ASSERT_EQ(font->Kind, tkClass);
    // GetObject hands out the gadget's live font, not a copy, so writes through the font's own
    // table show up in g.Font().
    TPersistent* sub = font->GetObject(&g);
    ASSERT_EQ(sub, g.Font());
    const TPropInfo* height = sub->ClassType()->FindProperty("Height");
    ASSERT_NE(height, nullptr);
    height->SetValue(sub, TValue(-12));
    EXPECT_EQ(g.Font()->Height(), -12);
    sub->ClassType()->FindProperty("Charset")->SetValue(sub, TValue::Ident("RUSSIAN_CHARSET"));
    EXPECT_EQ(g.Font()->Charset(), RUSSIAN_CHARSET);
    sub->ClassType()->FindProperty("Style")->SetValue(sub, TValue::Set({"fsItalic"}));
    EXPECT_EQ(g.Font()->Style(), TFontStyles{fsItalic});
}

TEST(PropertyTables, FontPropertiesInStreamOrder) {
    EXPECT_EQ(Names(TFont::ClassInfo()),
              (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Style"}));
}

TEST(PropertyTables, ComponentReferencesCheckTheClass) {
    TComponent owner(nullptr);
    auto* a = new TGadget(&owner);
    auto* b = new TGadget(&owner);
    auto* t = new TTimer(&owner);
    t->SetName("Timer1");
    const TPropInfo* buddy = TGadget::ClassInfo().FindProperty("Buddy");
    ASSERT_EQ(buddy->Kind, tkComponentRef);
    buddy->SetValue(a, TValue(static_cast<TComponent*>(b)));
    EXPECT_EQ(a->Buddy(), b);
    // A timer is a TComponent but not a TGadget. The class is checked before the link is changed,
    // so the earlier buddy stays.
    EXPECT_THROW(buddy->SetValue(a, TValue(static_cast<TComponent*>(t))), Exception);
    EXPECT_EQ(a->Buddy(), b);
    buddy->SetValue(a, TValue(static_cast<TComponent*>(nullptr)));
    EXPECT_EQ(a->Buddy(), nullptr);
}

TEST(PropertyTables, EventsBindToPublishedMethodsByName) {
    TGadgetForm form(nullptr);
    auto* gadget = new TGadget(&form);
    const TClassInfo& info = TGadgetForm::ClassInfo();

    const TFieldInfo* field = info.FindField("gadget1");
    ASSERT_NE(field, nullptr);
    field->Set(&form, gadget);
    EXPECT_EQ(form.Gadget1, gadget);
    TTimer wrong(nullptr);
    EXPECT_THROW(field->Set(&form, &wrong), Exception);

    const TMethodInfo* method = info.FindMethod("Gadget1Click");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(info.FindMethod("NoSuchHandler"), nullptr);
    // The entry comes from TForm's table yet is applied to a TGadget, which is not a form; this
    // works because OnClick belongs to a base class both share.
    const TPropInfo* onClick = TForm::ClassInfo().FindDeclared("OnClick");
    ASSERT_NE(onClick, nullptr);
    // TMethod carries the handler's name beside the bound call. Bind ties the call to this form,
    // so the form must be alive when the event fires; here it also owns the gadget.
    onClick->SetValue(gadget, TValue(TMethod{"Gadget1Click", method->Bind(&form)}));
    ASSERT_TRUE(gadget->OnClick);
    gadget->OnClick(gadget);
    ASSERT_EQ(form.Clicks.size(), 1u);
    EXPECT_EQ(form.Clicks[0], gadget);
    EXPECT_TRUE(onClick->IsStored(gadget));
}

TEST(PropertyTables, BitmapDataTravelsAsBytes) {
    TGadget g(nullptr);
    TBitmap source;
    source.SetPixelFormat(pf24bit);
    source.SetSize(3, 2);
    // The marker is in the second row, so a row that is dropped or misplaced loses it. The
    // receiving picture gets no size beforehand: width and height must travel in the bytes.
    source.ScanLine(1)[0] = 0x42;
    const TPropInfo* data = TBitmap::ClassInfo().FindProperty("Data");
    ASSERT_EQ(data->Kind, tkBinary);
    TValue bytes = data->GetValue(&source);
    data->SetValue(g.Picture(), bytes);
    EXPECT_EQ(g.Picture()->Width(), 3);
    EXPECT_EQ(g.Picture()->Height(), 2);
    EXPECT_EQ(g.Picture()->ScanLine(1)[0], 0x42);
}

TEST(PropertyTables, ValueConversions) {
    EXPECT_EQ(TValue(true).AsInt(), 1);
    // A floating value converts only if it is whole and in range. 1e300 has to be caught before
    // the cast, as converting a double that does not fit the integer type is undefined in C++.
    EXPECT_EQ(TValue(4.0).AsInt(), 4);
    EXPECT_THROW(TValue(4.5).AsInt(), Exception);
    EXPECT_THROW(TValue(1e300).AsInt(), Exception);
    EXPECT_TRUE(TValue::Ident("TRUE").AsBool());
    EXPECT_FALSE(TValue(std::int64_t{0}).AsBool());
    EXPECT_THROW(TValue(std::int64_t{2}).AsBool(), Exception);
    EXPECT_EQ(TValue::Set({"a", "b"}).ToString(), "[a, b]");
    EXPECT_EQ(TValue().AsComponent(), nullptr);
}

} // namespace
