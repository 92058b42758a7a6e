// TComponent: ownership, names, component state and removal notification;
// TPersistent's assignment errors.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vcl;

// Records its own destruction and every notification it receives.
class Probe : public TComponent {
public:
    // Passing the owner to TComponent is what puts the probe on the owner's list. The log is not
    // owned and must outlive the probe, as the destructor writes to it; the tests declare it first
    // so that it goes last.
    Probe(TComponent* owner, std::string id, std::vector<std::string>* log)
        : TComponent(owner), FId(std::move(id)), FLog(log) {}
    // A derived destructor body runs before the base destructor, so an owner logs itself before
    // the components it owns.
    ~Probe() override { FLog->push_back("delete " + FId); }

    // The pointers may outlast their components, so they serve for comparing addresses only.
    std::vector<std::pair<TComponent*, TOperation>> Notices;
    // When set, forget the pointer if that component goes (as a control
    // would clear a reference to another).
    TComponent* Link = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        Notices.emplace_back(c, op);
        if (op == opRemove && c == Link) Link = nullptr;
    }

private:
    std::string FId;
    std::vector<std::string>* FLog;
};

TEST(ComponentOwnership, OwnerFreesOwnedComponentsNewestFirst) {
    std::vector<std::string> log;
    // Allocated by hand so that the test picks the moment of deletion and can read the log
    // afterwards.
    auto* owner = new Probe(nullptr, "owner", &log);
    new Probe(owner, "a", &log);
    new Probe(owner, "b", &log);
    new Probe(owner, "c", &log);
    ASSERT_EQ(owner->ComponentCount(), 3);
    // The probes a, b and c are never deleted by the test: the owner does it, in the reverse of
    // their creation.
    delete owner;
    EXPECT_EQ(log, (std::vector<std::string>{"delete owner", "delete c", "delete b", "delete a"}));
}

TEST(ComponentOwnership, DeletingAnOwnedComponentTakesItOffTheList) {
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", &log);
    auto* a = new Probe(&owner, "a", &log);
    auto* b = new Probe(&owner, "b", &log);
    // Deleting a must also unlink it, or the owner would free it a second time at the end of the
    // test.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Component(0), b);
    // The list closes up: b moves from index 1 to 0, and index 1 is then out of range and raises.
    EXPECT_EQ(b->ComponentIndex(), 0);
    EXPECT_THROW(owner.Component(1), Exception);
}

TEST(ComponentOwnership, InsertComponentMovesBetweenOwners) {
    std::vector<std::string> log;
    Probe first(nullptr, "first", &log);
    Probe second(nullptr, "second", &log);
    auto* c = new Probe(&first, "c", &log);
    // The component has to leave the first owner's list as it joins the second's. On both lists it
    // would be deleted twice when the two owners go out of scope.
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
}

TEST(ComponentNotification, OwnersOtherComponentsHearOfARemoval) {
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", &log);
    auto* a = new Probe(&owner, "a", &log);
    auto* b = new Probe(&owner, "b", &log);
    b->Link = a;
    // Drops what came in during setup, so the notices checked below stem from the deletion.
    b->Notices.clear();
    delete a;
    ASSERT_FALSE(b->Notices.empty());
    EXPECT_EQ(b->Notices.back().first, a);
    EXPECT_EQ(b->Notices.back().second, opRemove);
    EXPECT_EQ(b->Link, nullptr);
    // The owner itself was told as well.
    ASSERT_FALSE(owner.Notices.empty());
    EXPECT_EQ(owner.Notices.back().second, opRemove);
}

TEST(ComponentNotification, NewComponentIsAnnouncedToTheOwnersComponents) {
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", &log);
    auto* a = new Probe(&owner, "a", &log);
    auto* b = new Probe(&owner, "b", &log);
    ASSERT_FALSE(a->Notices.empty());
    // The cast gives the pair the element type of Notices, which holds TComponent pointers and not
    // Probe pointers.
    EXPECT_EQ(a->Notices.back(), std::make_pair(static_cast<TComponent*>(b), opInsert));
}

TEST(ComponentNotification, FreeNotificationReachesComponentsOfOtherOwners) {
    std::vector<std::string> log;
    Probe formA(nullptr, "formA", &log);
    Probe formB(nullptr, "formB", &log);
    auto* target = new Probe(&formA, "target", &log);
    auto* watcher = new Probe(&formB, "watcher", &log);
    watcher->Link = target;
    // The watcher has another owner, so formA's own round of notices would not reach it. This call
    // asks target to tell it directly.
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->Link, nullptr);
    ASSERT_FALSE(watcher->Notices.empty());
    EXPECT_EQ(watcher->Notices.back().second, opRemove);
}

TEST(ComponentNotification, LinkIsDroppedWhenTheWatcherGoesFirst) {
    std::vector<std::string> log;
    auto* target = new Probe(nullptr, "target", &log);
    auto* watcher = new Probe(nullptr, "watcher", &log);
    // Registration has to be undone from either end. Here the watcher dies first and must take
    // itself off the target's list.
    target->FreeNotification(watcher);
    delete watcher;
    // Would touch the freed watcher if the link had stayed (ASan reports it).
    delete target;
    EXPECT_EQ(log.back(), "delete target");
}

TEST(ComponentNotification, RemoveFreeNotificationStopsTheNotice) {
    std::vector<std::string> log;
    auto* target = new Probe(nullptr, "target", &log);
    Probe watcher(nullptr, "watcher", &log);
    target->FreeNotification(&watcher);
    target->RemoveFreeNotification(&watcher);
    delete target;
    // Neither probe has an owner, so the withdrawn registration was the only route for a notice;
    // the list must be empty, not just free of removals.
    EXPECT_TRUE(watcher.Notices.empty());
}

TEST(ComponentNames, ValidAndInvalidNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name starts with a letter or underscore and goes on with those or digits. The empty string
    // is allowed and means unnamed; a letter outside ASCII is refused.
    const Case cases[] = {
        {"Button1", true}, {"_x", true},         {"a_1_b", true},    {"", true},
        {"1abc", false},   {"has space", false}, {"dash-ed", false}, {"é", false},
    };
    for (const Case& c : cases) {
        // A fresh component for each case starts with an empty name, so the check after a refusal
        // can tell that nothing was stored. Having no owner, it cannot clash with another name
        // either.
        TComponent comp(nullptr);
        if (c.valid) {
            EXPECT_NO_THROW(comp.SetName(c.name)) << c.name;
            EXPECT_EQ(comp.Name(), c.name);
        } else {
            EXPECT_THROW(comp.SetName(c.name), Exception) << c.name;
            EXPECT_EQ(comp.Name(), "") << "a refused name must not stick: " << c.name;
        }
    }
}

TEST(ComponentNames, NamesAreUniqueAmongTheOwnersComponentsIgnoringCase) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Label1");
    try {
        b->SetName("LABEL1");
        FAIL() << "duplicate name accepted";
    } catch (const Exception& e) {
        // The message must quote the name as it was asked for, not the spelling already in use.
        EXPECT_NE(e.Message().find("LABEL1"), std::string::npos);
    }
    EXPECT_EQ(b->Name(), "");
    // Ignoring case, the new name equals the component's present one, so the uniqueness check has
    // to leave out the component being renamed.
    EXPECT_NO_THROW(a->SetName("label1")); // renaming itself is fine
    EXPECT_EQ(owner.FindComponent("LaBeL1"), a);
    EXPECT_EQ(owner.FindComponent("nothing"), nullptr);
    // Components of different owners may share a name.
    TComponent other(nullptr);
    auto* c = new TComponent(&other);
    EXPECT_NO_THROW(c->SetName("label1"));
}

TEST(ComponentState, ReadingAndLoadingFlags) {
    TComponent c(nullptr);
    EXPECT_TRUE(c.ComponentState().Empty());
    c.SetLoading(true);
    c.SetReading(true);
    EXPECT_TRUE(c.ComponentState().Contains(csReading));
    EXPECT_TRUE(c.ComponentState().Contains(csLoading));
    // The two flags are independent: ending the reading leaves csLoading set until Loaded clears
    // it.
    c.SetReading(false);
    EXPECT_FALSE(c.ComponentState().Contains(csReading));
    EXPECT_TRUE(c.ComponentState().Contains(csLoading));
    c.Loaded();
    EXPECT_FALSE(c.ComponentState().Contains(csLoading));
}

TEST(ComponentState, DestroyingIsSetWhileTheOwnerIsTold) {
    struct Watcher : TComponent {
        using TComponent::TComponent;
        bool sawDestroying = false;
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            // Skips a notice about the watcher itself, so the flag speaks only for other
            // components.
            if (op == opRemove && c != this)
                sawDestroying = c->ComponentState().Contains(csDestroying);
        }
    };
    TComponent owner(nullptr);
    auto* w = new Watcher(&owner);
    // Created and deleted at once. The flag must be set before the notice goes out, while the
    // dying component's state can still be read.
    delete new TComponent(&owner);
    EXPECT_TRUE(w->sawDestroying);
}

TEST(PersistentAssign, UnsupportedAssignmentNamesBothClasses) {
    TFont font;
    TBrush brush;
    try {
        font.Assign(&brush);
        FAIL() << "assigning a brush to a font should raise";
    } catch (const Exception& e) {
        // The source's class comes first and the target's second; a null source is called nil, as
        // checked below.
        EXPECT_EQ(e.Message(), "Cannot assign a TBrush to a TFont");
    }
    try {
        font.Assign(nullptr);
        FAIL() << "assigning nil to a font should raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TFont");
    }
}

TEST(PersistentAssign, ClassNameComesFromTheClassInfo) {
    TFont font;
    TComponent comp(nullptr);
    EXPECT_EQ(font.ClassName(), "TFont");
    EXPECT_EQ(comp.ClassName(), "TComponent");
    EXPECT_TRUE(font.InheritsFrom(TPersistent::ClassInfo()));
    // TFont is a TPersistent but not a TComponent, so the answer must follow the real ancestry and
    // not just any known class.
    EXPECT_FALSE(font.InheritsFrom(TComponent::ClassInfo()));
}

} // namespace
