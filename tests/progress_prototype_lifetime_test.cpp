// Prototype links and lifetimes, for both bars: whichever way bars are linked
// (one way, both ways, in a chain) and owned (no owner, the same owner, one
// taken out of its owner), a bar whose prototype goes drops the link, and a
// bar that goes first leaves nothing behind that points at it. A dangling
// link shows as a stale Prototype() here and as a read of freed memory under
// AddressSanitizer when the survivor paints.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/Graphics.h"
#include "tests/support/QtApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

enum class Owners { None, Same, SameThenRemoved, Different };
enum class Links { OneWay, Mutual, Chain };

struct Case {
    const char* Name;
    Owners Own;
    Links Link;
    // Which bar is destroyed: 0 = the prototype (B), 1 = the linked bar (A).
    int Destroy;
};

// A links to B; with Mutual B links back to A; with Chain B links on to C.
// Expected after the destruction: the survivors' links name no freed bar.
const Case kCases[] = {
    {"one way, no owner, prototype goes", Owners::None, Links::OneWay, 0},
    {"one way, no owner, bar goes", Owners::None, Links::OneWay, 1},
    {"one way, same owner, prototype goes", Owners::Same, Links::OneWay, 0},
    {"one way, same owner, bar goes", Owners::Same, Links::OneWay, 1},
    {"one way, bar taken out of the shared owner, prototype goes", Owners::SameThenRemoved,
     Links::OneWay, 0},
    {"one way, bar taken out of the shared owner, bar goes", Owners::SameThenRemoved, Links::OneWay,
     1},
    {"one way, different owners, prototype goes", Owners::Different, Links::OneWay, 0},
    {"mutual, no owner, prototype goes", Owners::None, Links::Mutual, 0},
    {"mutual, no owner, bar goes", Owners::None, Links::Mutual, 1},
    {"mutual, same owner, prototype goes", Owners::Same, Links::Mutual, 0},
    {"mutual, bar taken out of the shared owner, prototype goes", Owners::SameThenRemoved,
     Links::Mutual, 0},
    {"mutual, bar taken out of the shared owner, bar goes", Owners::SameThenRemoved, Links::Mutual,
     1},
    {"mutual, different owners, bar goes", Owners::Different, Links::Mutual, 1},
    {"chain, no owner, middle goes", Owners::None, Links::Chain, 0},
    {"chain, bar taken out of the shared owner, middle goes", Owners::SameThenRemoved, Links::Chain,
     0},
    {"chain, different owners, first goes", Owners::Different, Links::Chain, 1},
};

template <class Bar> class PrototypeLifetime : public ::testing::Test {
protected:
    static Bar* Make(vcl::TComponent* Owner, const std::string& Name) {
        auto* b = new Bar(Owner);
        b->SetName(Name);
        b->SetBounds(0, 0, 40, 12);
        return b;
    }

    // Paints the bar; a link to a freed prototype reads freed memory here.
    static void Paint(Bar* B) {
        vcl::TBitmap target;
        target.SetPixelFormat(vcl::pf32bit);
        target.SetSize(B->Width(), B->Height());
        B->PaintTo(target.Canvas()->Handle(), 0, 0);
    }

    void Run(const Case& C) {
        SCOPED_TRACE(C.Name);
        auto ownerA = std::make_unique<vcl::TComponent>(nullptr);
        auto ownerB = std::make_unique<vcl::TComponent>(nullptr);
        vcl::TComponent* forA = C.Own == Owners::None ? nullptr : ownerA.get();
        vcl::TComponent* forB = C.Own == Owners::None        ? nullptr
                                : C.Own == Owners::Different ? ownerB.get()
                                                             : ownerA.get();
        Bar* a = Make(forA, "A");
        Bar* b = Make(forB, "B");
        Bar* c = C.Link == Links::Chain ? Make(forB, "C") : nullptr;

        a->SetPrototype(b);
        if (C.Link == Links::Mutual) b->SetPrototype(a);
        if (C.Link == Links::Chain) b->SetPrototype(c);
        if (C.Own == Owners::SameThenRemoved) ownerA->RemoveComponent(a);
        ASSERT_EQ(a->Prototype(), b);

        Bar* gone = C.Destroy == 0 ? b : a;
        Bar* survivor = C.Destroy == 0 ? a : b;
        delete gone;

        if (C.Destroy == 0) {
            EXPECT_EQ(a->Prototype(), nullptr) << "the link to a freed prototype stays";
        } else {
            if (C.Link == Links::Mutual) {
                EXPECT_EQ(b->Prototype(), nullptr);
            }
            if (C.Link == Links::Chain) {
                EXPECT_EQ(b->Prototype(), c) << "an unrelated link changed";
            }
        }
        Paint(survivor);
        if (c) Paint(c);

        // The rest goes in any order without touching freed memory.
        if (survivor->Owner() == nullptr) delete survivor;
        if (c && c->Owner() == nullptr) delete c;
    }
};

using Bars = ::testing::Types<TKestroProgress, TKestroAniProgress>;
TYPED_TEST_SUITE(PrototypeLifetime, Bars);

TYPED_TEST(PrototypeLifetime, NoLinkOutlivesTheBarItNames) {
    for (const Case& c : kCases)
        this->Run(c);
}

// The owner that frees its bars in either order tells the survivors; a bar
// that left the owner is still told.
TYPED_TEST(PrototypeLifetime, OwnerFreeingLinkedBarsLeavesNoDanglingLink) {
    auto owner = std::make_unique<vcl::TComponent>(nullptr);
    auto* a = this->Make(owner.get(), "A");
    auto* b = this->Make(owner.get(), "B");
    auto* outside = this->Make(owner.get(), "Outside");
    a->SetPrototype(b);
    b->SetPrototype(a);
    outside->SetPrototype(b);
    owner->RemoveComponent(outside);
    owner.reset();
    EXPECT_EQ(outside->Prototype(), nullptr);
    this->Paint(outside);
    delete outside;
}

// Two bars linked both ways share one watch: the side that drops its link
// must leave the other watched.
TYPED_TEST(PrototypeLifetime, DroppingOneSideOfAMutualLinkKeepsTheOtherWatched) {
    for (bool dropA : {true, false}) {
        SCOPED_TRACE(dropA ? "A drops, A goes" : "B drops, A goes");
        auto* a = this->Make(nullptr, "A");
        auto* b = this->Make(nullptr, "B");
        a->SetPrototype(b);
        b->SetPrototype(a);
        (dropA ? a : b)->SetPrototype(nullptr);
        delete a;
        EXPECT_EQ(b->Prototype(), nullptr);
        this->Paint(b);
        delete b;
    }
}

} // namespace
