// The object model: ownership of components, free notifications, assignment and messages.
#include <zel/platform/component.h>
#include <zel/platform/exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zel::Component;

// Records its own destruction in a shared log.
class Probe : public Component {
public:
    Probe(Component* AOwner, std::string Tag, std::vector<std::string>& Log)
        : Component(AOwner), Tag_(std::move(Tag)), Log_(Log) {}
    ~Probe() override { Log_.push_back(Tag_); }

private:
    std::string Tag_;
    std::vector<std::string>& Log_;
};

// Refers to a component it does not own and forgets it when that one goes.
class Watcher : public Component {
public:
    using Component::Component;
    Component* Target = nullptr;
    void SetTarget(Component* T) {
        Target = T;
        if (T) WatchDestruction(T);
    }

protected:
    void ComponentChanged(Component* AComponent, zel::ComponentChange Change) override {
        if (Change == zel::ComponentChange::Removed && AComponent == Target) Target = nullptr;
    }
};

class Settings : public zel::Persistent {
public:
    int Value = 0;
    void Assign(const zel::Persistent& Source) override {
        if (auto* s = dynamic_cast<const Settings*>(&Source)) {
            Value = s->Value;
            return;
        }
        zel::Persistent::Assign(Source);
    }
};

class Other : public zel::Persistent {};

} // namespace

TEST(Component, OwnerDeletesWhatItOwnsLastFirst) {
    std::vector<std::string> log;
    {
        Component owner;
        new Probe(&owner, "a", log);
        auto* b = new Probe(&owner, "b", log);
        new Probe(b, "b.child", log);
        new Probe(&owner, "c", log);
        EXPECT_EQ(owner.OwnedCount(), 3);
        EXPECT_EQ(owner.OwnedComponent(1), b);
        EXPECT_EQ(owner.OwnedComponent(3), nullptr);
        EXPECT_EQ(owner.OwnedComponent(-1), nullptr);
    }
    // A derived destructor runs before the base deletes the children: "b" logs before "b.child".
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "b.child", "a"}));
}

TEST(Component, EarlyDeletionLeavesTheOwnersList) {
    std::vector<std::string> log;
    Component owner;
    auto* a = new Probe(&owner, "a", log);
    auto* b = new Probe(&owner, "b", log);
    delete a;
    ASSERT_EQ(owner.OwnedCount(), 1);
    EXPECT_EQ(owner.OwnedComponent(0), b);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST(Component, OwnershipMovesAndCanBeGivenUp) {
    std::vector<std::string> log;
    Component first, second;
    auto* p = new Probe(&first, "p", log);
    p->SetName("Meter1");
    second.TakeOwnership(p);
    EXPECT_EQ(first.OwnedCount(), 0);
    EXPECT_EQ(second.FindOwned("Meter1"), p);
    EXPECT_EQ(p->Owner(), &second);

    second.GiveUpOwnership(p);
    EXPECT_EQ(p->Owner(), nullptr);
    std::unique_ptr<Component> held(p);  // nobody owns it now: the caller deletes it
    EXPECT_EQ(second.OwnedCount(), 0);
}

TEST(Component, DestructionWatchClearsReferencesBothWays) {
    Watcher watcher;
    {
        Component target;
        watcher.SetTarget(&target);
        EXPECT_EQ(watcher.Target, &target);
    }
    EXPECT_EQ(watcher.Target, nullptr);

    // The watcher going first must not leave the target with a dangling entry.
    Component target;
    {
        Watcher shortLived;
        shortLived.SetTarget(&target);
    }
    SUCCEED();  // ASan reports a use after free here if the target kept the watcher
}

TEST(Component, LoadingStateEndsWithLoaded) {
    Component c;
    EXPECT_FALSE(c.Loading());
    c.BeginLoading();
    EXPECT_TRUE(c.Loading());
    c.Loaded();
    EXPECT_FALSE(c.Loading());
}

TEST(Component, MessagesNameTheComponent) {
    Component c;
    c.SetName("Vector1");
    EXPECT_EQ(c.ComponentMessage("vectors have different dimensions"),
              "Component \"Vector1\": vectors have different dimensions");
}

TEST(Persistent, AssignCopiesKnownClassesAndRefusesOthers) {
    Settings a, b;
    a.Value = 7;
    b.Assign(a);
    EXPECT_EQ(b.Value, 7);

    Other o;
    try {
        b.Assign(o);
        FAIL() << "assigning an unrelated class must throw";
    } catch (const zel::EConversionError& e) {
        EXPECT_STREQ(e.what(), "No assignment from Other to Settings");
    }
}

TEST(Object, ClassNameDropsTheNamespace) {
    zel::Component c;
    EXPECT_EQ(c.ClassName(), "Component");
}
