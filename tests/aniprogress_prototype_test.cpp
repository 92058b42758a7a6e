// The Prototype link of TKestroAniProgress: shared bitmaps, copied settings,
// chains, a link to itself, clearing the link, and a prototype that goes
// while bars are still linked to it.
#include "tests/aniprogress_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace anitest;

namespace {

// Three values far apart, so that one painted pixel tells whose bitmap was used.
constexpr std::uint8_t kOwnBlue = 0x20;
constexpr std::uint8_t kProtoBlue = 0x90;
constexpr std::uint8_t kThirdBlue = 0xF0;

// A bar whose patterns (main and back alike) are a 3 x 1 tile of one Blue.
void Dress(Probe& P, std::uint8_t Blue) {
    // Main and back get the same tile, so the pixel at 0,0 has the same Blue whichever of the two
    // covers it. The caption is switched off to keep text out of that pixel. The tile is freed on
    // return, so the bar must not rely on the object it was handed.
    P.SetBounds(0, 0, 12, 1);
    P.SetShowText(false);
    auto t = MakeTile(3, 1, Blue);
    P.SetMainBitmap(t.get());
    P.SetBackBitmap(t.get());
}

// The Blue of the pattern the bar paints now.
std::uint8_t PaintedBlue(Probe& P) {
    return RgbOf(Render(P)->Get(0, 0)).b;
}

TEST(AniProgressPrototype, LinkSharesThePrototypesOwnBitmapsAndCopiesSettings) {
    auto form = MakeForm();
    auto* proto = new Probe(form.get());
    auto* bar = new Probe(form.get());
    proto->SetParent(form.get());
    bar->SetParent(form.get());
    Dress(*proto, kProtoBlue);
    Dress(*bar, kOwnBlue);
    proto->SetMargin(4);
    proto->SetAnimInterval(33);
    proto->SetRoundValue(6);
    proto->SetPosition(7);

    // Dressing the bar asked for repaints of its own, so the counter starts again here. The whole
    // link, with its three copied settings, must then ask exactly once.
    bar->ResetCounts();
    bar->SetPrototype(proto);
    EXPECT_EQ(bar->Invalidates, 1);
    EXPECT_EQ(bar->ActiveMain(), proto->MainBitmap());
    EXPECT_EQ(bar->ActiveBack(), proto->BackBitmap());
    EXPECT_EQ(bar->ActiveFore(), proto->ForeBitmap());
    EXPECT_EQ(bar->Margin(), 4);
    EXPECT_EQ(bar->AnimInterval(), 33);
    EXPECT_EQ(bar->AnimTimer()->Interval(), 33u);
    EXPECT_EQ(bar->RoundValue(), 6);
    // The bar has a parent, so the copied RoundValue of 6 can have its window made and shaped as
    // part of linking.
    bool has = false;
    win::WindowRegionRects(bar->Handle(), &has);
    EXPECT_TRUE(has) << "the copied RoundValue shapes the window";
    EXPECT_EQ(bar->Position(), 0) << "position is not shared";
    EXPECT_EQ(PaintedBlue(*bar), kProtoBlue);

    // Bitmaps are shared, settings were copied once.
    auto replaced = MakeTile(3, 1, kThirdBlue);
    // Nothing is called on the bar here. Its next paint must look up the prototype's bitmaps
    // through the link, while the Margin of 9 and the interval of 70 set below do not reach it.
    proto->SetMainBitmap(replaced.get());
    proto->SetBackBitmap(replaced.get());
    EXPECT_EQ(PaintedBlue(*bar), kThirdBlue);
    proto->SetMargin(9);
    proto->SetAnimInterval(70);
    EXPECT_EQ(bar->Margin(), 4);
    EXPECT_EQ(bar->AnimInterval(), 33);
}

TEST(AniProgressPrototype, ChainsAreNotFollowed) {
    Probe third(nullptr), second(nullptr), first(nullptr);
    Dress(third, kThirdBlue);
    Dress(second, kProtoBlue);
    Dress(first, kOwnBlue);
    // The second bar already paints the third's Blue when the first links to it. The first must
    // still get the second's own bitmap, 0x90, and not the 0xF0 that the second shows.
    second.SetPrototype(&third);
    first.SetPrototype(&second);
    EXPECT_EQ(first.ActiveMain(), second.MainBitmap());
    EXPECT_EQ(PaintedBlue(first), kProtoBlue);
    EXPECT_EQ(PaintedBlue(second), kThirdBlue);
    first.SetPrototype(nullptr);
    second.SetPrototype(nullptr);
}

TEST(AniProgressPrototype, LinkToItselfKeepsTheOwnBitmaps) {
    Probe bar(nullptr);
    Dress(bar, kOwnBlue);
    bar.SetMargin(3);
    bar.SetAnimInterval(12);
    bar.ResetCounts();
    // Copying the settings onto themselves has to leave 3 and 12 as they were. The link is
    // recorded and asks for one repaint, even though the picture stays the same.
    bar.SetPrototype(&bar);
    EXPECT_EQ(bar.Prototype(), &bar);
    EXPECT_EQ(bar.ActiveMain(), bar.MainBitmap());
    EXPECT_EQ(bar.Margin(), 3);
    EXPECT_EQ(bar.AnimInterval(), 12);
    EXPECT_EQ(bar.Invalidates, 1);
    EXPECT_EQ(PaintedBlue(bar), kOwnBlue);
    bar.SetPrototype(nullptr);
    EXPECT_EQ(bar.Prototype(), nullptr);
}

TEST(AniProgressPrototype, OwnBitmapsChangeUnseenUntilTheLinkIsCleared) {
    Probe proto(nullptr), bar(nullptr);
    Dress(proto, kProtoBlue);
    Dress(bar, kOwnBlue);
    proto.SetMargin(5);
    bar.SetPrototype(&proto);

    auto mine = MakeTile(3, 1, kThirdBlue);
    bar.ResetCounts();
    // The setters write to the bar's own bitmaps even while the prototype's are the ones painted.
    // Each asks for a repaint without checking whether a link hides the change.
    bar.SetMainBitmap(mine.get());
    bar.SetBackBitmap(mine.get());
    EXPECT_EQ(bar.Invalidates, 2) << "asked, though nothing changes on screen";
    EXPECT_EQ(PaintedBlue(bar), kProtoBlue);

    bar.ResetCounts();
    bar.SetPrototype(nullptr);
    // Unlinking asks for no repaint. The new Blue below is seen only because PaintedBlue renders
    // the bar afresh.
    EXPECT_EQ(bar.Invalidates, 0);
    EXPECT_EQ(bar.ActiveMain(), bar.MainBitmap());
    EXPECT_EQ(bar.ActiveFore(), bar.ForeBitmap());
    EXPECT_EQ(bar.Margin(), 5) << "copied settings stay";
    EXPECT_EQ(PaintedBlue(bar), kThirdBlue);
}

TEST(AniProgressPrototype, AnimationStepsByThePrototypesMainWidth) {
    Probe proto(nullptr), bar(nullptr);
    // The tile is a temporary that is gone after this statement, so the width used later has to
    // come from what the bar kept.
    proto.SetMainBitmap(MakeTile(3, 1, kProtoBlue).get());
    bar.SetMainBitmap(MakeTile(10, 1, kOwnBlue).get());
    bar.SetPrototype(&proto);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        bar.OnMoveTimer(nullptr);
        seen.push_back(bar.PatternOffset());
    }
    // The offset runs up to the prototype's width of 3, that value included, and then starts again
    // at 1. With the bar's own width of 10 the five ticks would give 1 to 5.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
    bar.SetPrototype(nullptr);
}

// How the bars are owned decides how the framework tells them that the
// prototype goes: directly, or through the common owner.
enum class Owners { None, Same, Different };

struct Linked {
    std::unique_ptr<vcl::TComponent> OwnerA, OwnerB;
    Probe* Proto = nullptr;
    Probe* Bar = nullptr;
    explicit Linked(Owners O) {
        if (O != Owners::None) OwnerA = std::make_unique<vcl::TComponent>(nullptr);
        if (O == Owners::Different) OwnerB = std::make_unique<vcl::TComponent>(nullptr);
        Proto = new Probe(OwnerA.get());
        // With Owners::None both owner pointers are null, so this bar is unowned as well. With
        // Owners::Same it shares OwnerA with the prototype.
        Bar = new Probe(O == Owners::Different ? OwnerB.get() : OwnerA.get());
    }
    ~Linked() {
        // Unowned bars are ours to free.
        if (!OwnerA) {
            // After DestroyProto the pointer is null and this delete does nothing. Owned bars are
            // left to their owner, which goes when the members are destroyed after this body.
            delete Proto;
            delete Bar;
        }
    }
    void DestroyProto() {
        // An owned prototype is deleted here before its owner, so it has to leave the owner's list
        // or it would be freed twice.
        delete Proto;
        Proto = nullptr;
    }
};

const char* Name(Owners O) {
    return O == Owners::None ? "no owners" : O == Owners::Same ? "same owner" : "different owners";
}

TEST(AniProgressPrototype, PrototypeDestroyedFirstClearsTheLink) {
    for (Owners o : {Owners::None, Owners::Same, Owners::Different}) {
        SCOPED_TRACE(Name(o));
        Linked s(o);
        Dress(*s.Proto, kProtoBlue);
        Dress(*s.Bar, kOwnBlue);
        s.Proto->SetMargin(2);
        s.Bar->SetPrototype(s.Proto);
        // Shows that the link was in effect, since otherwise the checks after the prototype has
        // gone would prove nothing.
        ASSERT_EQ(PaintedBlue(*s.Bar), kProtoBlue);
        s.Bar->ResetCounts();
        s.DestroyProto();
        EXPECT_EQ(s.Bar->Prototype(), nullptr);
        EXPECT_EQ(s.Bar->ActiveMain(), s.Bar->MainBitmap());
        EXPECT_EQ(s.Bar->ActiveBack(), s.Bar->BackBitmap());
        EXPECT_EQ(s.Bar->ActiveFore(), s.Bar->ForeBitmap());
        EXPECT_EQ(s.Bar->Invalidates, 0) << "as clearing the link: no repaint";
        EXPECT_EQ(s.Bar->Margin(), 2);
        EXPECT_EQ(PaintedBlue(*s.Bar), kOwnBlue);
        s.Bar->OnMoveTimer(nullptr); // reads the main width in effect
        EXPECT_EQ(s.Bar->PatternOffset(), 1);
    }
}

TEST(AniProgressPrototype, RelinkingWatchesOnlyTheCurrentPrototype) {
    for (Owners o : {Owners::None, Owners::Different}) {
        SCOPED_TRACE(Name(o));
        Linked s(o);
        Probe* second = new Probe(s.OwnerA.get());
        Dress(*s.Proto, kProtoBlue);
        Dress(*second, kThirdBlue);
        Dress(*s.Bar, kOwnBlue);
        s.Bar->SetPrototype(s.Proto);
        s.Bar->SetPrototype(second);
        // The old prototype goes while the bar is linked to the second one. Its going must not
        // clear the newer link.
        s.DestroyProto();
        EXPECT_EQ(s.Bar->Prototype(), second);
        EXPECT_EQ(PaintedBlue(*s.Bar), kThirdBlue);
        // Linked does not know this bar. Without an owner nobody else would free it, and with one
        // it leaves the owner early.
        delete second;
        EXPECT_EQ(s.Bar->Prototype(), nullptr);
        EXPECT_EQ(PaintedBlue(*s.Bar), kOwnBlue);
    }
}

TEST(AniProgressPrototype, MutualLinksSurviveEitherSideUnlinkingOrGoing) {
    // A and B linked to each other share one framework watch; A dropping its
    // link must not leave B unwatched.
    auto* a = new Probe(nullptr);
    auto* b = new Probe(nullptr);
    Dress(*a, kOwnBlue);
    Dress(*b, kProtoBlue);
    a->SetPrototype(b);
    b->SetPrototype(a);
    a->SetPrototype(nullptr);
    // b is still linked to a at this point. If a's unlinking had also ended b's watch, b would
    // keep a pointer to the freed bar.
    delete a;
    EXPECT_EQ(b->Prototype(), nullptr);
    EXPECT_EQ(PaintedBlue(*b), kProtoBlue);
    delete b;
}

TEST(AniProgressPrototype, BarLinkedToAPrototypeCanGoFirst) {
    Probe proto(nullptr);
    Dress(proto, kProtoBlue);
    {
        Probe bar(nullptr);
        // The link is left set on purpose, so the bar's destructor has to undo it when the block
        // ends.
        bar.SetPrototype(&proto);
    }
    // The prototype no longer knows the bar; using it touches nothing freed.
    auto replaced = MakeTile(2, 1, kThirdBlue);
    proto.SetMainBitmap(replaced.get());
    proto.SetBackBitmap(replaced.get());
    EXPECT_EQ(PaintedBlue(proto), kThirdBlue);
}

} // namespace
