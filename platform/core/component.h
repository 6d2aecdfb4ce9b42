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
    // (Source.AssignTo(*this)); when neither side knows the other's class, EConvertError
    // "Cannot assign a <Source class> to a <this class>" is thrown.
    virtual void Assign(const Persistent& Source);

protected:
    // Copies this object into Dest. The base throws the "Cannot assign" error; classes override it
    // to copy themselves into classes that do not know them.
    virtual void AssignTo(Persistent& Dest) const;
    // Throws the "Cannot assign" error for Source -> Dest.
    [[noreturn]] static void AssignError(const Persistent& Source, const Persistent& Dest);
};

// What a Notification reports about a component.
enum TOperation : unsigned char { opInsert, opRemove };

// A Persistent with an owner, a name, the components it owns, and a loading state.
class Component : public Persistent {
public:
    // Creates a component owned by AOwner (nullptr: nobody owns it).
    explicit Component(Component* AOwner = nullptr);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Deletes the owned components (last first), tells the components that asked for a free
    // notification, and leaves the owner's list.
    ~Component() override;

    // The owner, or nullptr.
    Component* Owner() const { return Owner_; }
    // The name used in messages ("Component \"Name\": ..."). Any text is accepted.
    const std::string& Name() const { return Name_; }
    void SetName(const std::string& AName) { Name_ = AName; }

    // Owned components in the order they were added; Index counts from 0.
    int ComponentCount() const { return static_cast<int>(Components_.size()); }
    // The owned component at Index (0-based), or nullptr when Index is out of range.
    Component* Components(int Index) const;
    // The first owned component with the given name (compared exactly), or nullptr.
    Component* FindComponent(const std::string& AName) const;
    // Takes ownership of AComponent, first removing it from its previous owner.
    void InsertComponent(Component* AComponent);
    // Gives up ownership of AComponent (which then has no owner); the caller deletes it.
    void RemoveComponent(Component* AComponent);

    // Asks to be told (through Notification(AComponent, opRemove)) when AComponent is destroyed;
    // used by components that refer to components they do not own. Works both ways: AComponent
    // is told when this one goes.
    void FreeNotification(Component* AComponent);
    void RemoveFreeNotification(Component* AComponent);

    // The loading state: while a stored form is read, setters store values without checks or
    // events; Loaded() ends the state and lets the component validate and repaint.
    bool Loading() const { return Loading_; }
    void BeginLoading() { Loading_ = true; }
    virtual void Loaded();

    // The text of a component error: "Component \"" + Name + "\": " + Text.
    std::string ComponentMessage(const std::string& Text) const;

protected:
    // Called on the owner when a component is inserted or removed, and on every component that
    // asked for a free notification when that component is destroyed.
    virtual void Notification(Component* AComponent, TOperation Operation);

private:
    void DetachFrom(Component* Other);

    Component* Owner_ = nullptr;
    std::string Name_;
    std::vector<Component*> Components_;     // owned
    std::vector<Component*> FreeNotifies_;   // not owned: told when this component goes
    bool Loading_ = false;
};

} // namespace zel
