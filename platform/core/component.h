// The object model: Object (the polymorphic root), Persistent (assignment between objects) and
// Component (an object with an owner, a name and owned components).
//
// Ownership works like an object tree. A component created with an owner,
//     auto* Meter = new TMeter(&Form);
// is deleted by that owner; deleting it earlier removes it from the owner's list, so nothing
// dangles. A component may also live on the stack or in a std::unique_ptr with no owner.
// A raw pointer anywhere else in the API never owns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zel {

class Object;

// The event type of plain notifications (OnChange, OnClick ...). Events are called only when set,
// always with the raising object as Sender.
using NotifyEvent = std::function<void(Object* Sender)>;

// Calls Event with the given arguments when it is set; does nothing otherwise.
template <typename Event, typename... Args>
void CallEvent(const Event& Ev, Args&&... A) {
    if (Ev) Ev(std::forward<Args>(A)...);
}

// The polymorphic root of every class of the library.
class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object();

    // The class name without namespace ("TVector"), used in messages.
    virtual std::string ClassName() const;
};

// An object whose settings can be copied from another object with Assign.
class Persistent : public Object {
public:
    // Copies the settings of Source into this object. The base asks Source to do it
    // (Source.AssignTo(*this)); when neither side knows the other's class, EConversionError
    // "No assignment from <Source class> to <this class>" is thrown.
    virtual void Assign(const Persistent& Source);

protected:
    // Copies this object into Dest. The base throws the "No assignment" error; classes override it
    // to copy themselves into classes that do not know them.
    virtual void AssignTo(Persistent& Dest) const;
    // Throws the "No assignment" error for Source -> Dest.
    [[noreturn]] static void AssignError(const Persistent& Source, const Persistent& Dest);
};

// What ComponentChanged reports about a component: it was added to the owner's list, or it left
// it (or, for a watched component, it is being destroyed).
enum class ComponentChange : unsigned char { Added, Removed };

// A Persistent with an owner, a name, the components it owns, and a loading state.
class Component : public Persistent {
public:
    // Creates a component owned by AOwner (nullptr: nobody owns it).
    explicit Component(Component* AOwner = nullptr);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Deletes the owned components (last first), tells the components that watch its
    // destruction, and leaves the owner's list.
    ~Component() override;

    // The owner, or nullptr.
    Component* Owner() const { return Owner_; }
    // The name used in messages ("Component \"Name\": ..."). Any text is accepted.
    const std::string& Name() const { return Name_; }
    void SetName(const std::string& AName) { Name_ = AName; }

    // Owned components in the order they were added; Index counts from 0.
    int OwnedCount() const { return static_cast<int>(Components_.size()); }
    // The owned component at Index (0-based), or nullptr when Index is out of range.
    Component* OwnedComponent(int Index) const;
    // The first owned component with the given name (compared exactly), or nullptr.
    Component* FindOwned(const std::string& AName) const;
    // Takes ownership of AComponent, first removing it from its previous owner.
    void TakeOwnership(Component* AComponent);
    // Gives up ownership of AComponent (which then has no owner); the caller deletes it.
    void GiveUpOwnership(Component* AComponent);

    // Asks to be told (through ComponentChanged(AComponent, ComponentChange::Removed)) when AComponent is destroyed;
    // used by components that refer to components they do not own. Works both ways: AComponent
    // is told when this one goes.
    void WatchDestruction(Component* AComponent);
    void StopWatchingDestruction(Component* AComponent);

    // The loading state: while a stored form is read, setters store values without checks or
    // events; Loaded() ends the state and lets the component validate and repaint.
    bool Loading() const { return Loading_; }
    void BeginLoading() { Loading_ = true; }
    virtual void Loaded();

    // The text of a component error: "Component \"" + Name + "\": " + Text.
    std::string ComponentMessage(const std::string& Text) const;

protected:
    // Called on the owner when a component is added to or removed from its list, and on every
    // component that watches AComponent when AComponent is destroyed (Change is then Removed).
    virtual void ComponentChanged(Component* AComponent, ComponentChange Change);

private:
    void DetachFrom(Component* Other);

    Component* Owner_ = nullptr;
    std::string Name_;
    std::vector<Component*> Components_;     // owned
    std::vector<Component*> DestructionWatchers_;   // not owned: told when this component goes
    bool Loading_ = false;
};

} // namespace zel
