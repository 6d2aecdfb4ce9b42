/*
 * Supplies readable class names for messages, and Assign as a two-step dispatch that throws
 * EConversionError when neither class can copy the other. Also keeps the owner tree and the
 * two-way destruction watch lists. Destruction runs in three steps: first the watchers are told,
 * then the owned components are deleted from last to first, and finally the component leaves its
 * own owner.
 */
#include <zel/platform/component.h>
#include <zel/platform/exception.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace zel {

Object::~Object() = default;

std::string Object::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the mangled name is used instead.
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Keep the last component of a qualified name ("zel::TVector" -> "TVector").
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Persistent::Assign(const Persistent& Source) {
    // The base class hands the copy to Source; the base AssignTo throws.
    Source.AssignTo(*this);
}

void Persistent::AssignTo(Persistent& Dest) const {
    AssignError(*this, Dest);
}

void Persistent::AssignError(const Persistent& Source, const Persistent& Dest) {
    throw EConversionError("No assignment from " + Source.ClassName() + " to " + Dest.ClassName());
}

Component::Component(Component* AOwner) {
    if (AOwner) AOwner->TakeOwnership(this);
}

Component::~Component() {
    // Tell everyone who refers to this component, then forget them.
    while (!DestructionWatchers_.empty()) {
        // Popping before notifying handles each watcher once. DetachFrom also removes this
        // component from the watcher's list, so the watcher's own destructor never reaches back
        // into it.
        Component* other = DestructionWatchers_.back();
        DestructionWatchers_.pop_back();
        other->DetachFrom(this);
        other->ComponentChanged(this, ComponentChange::Removed);
    }
    // Delete owned components, last first. Each one leaves our list in its own destructor.
    while (!Components_.empty()) {
        Component* child = Components_.back();
        // The loop ends only because each child's destructor calls GiveUpOwnership, which erases
        // that child from Components_.
        delete child;
    }
    if (Owner_) Owner_->GiveUpOwnership(this);
}

Component* Component::OwnedComponent(int Index) const {
    if (Index < 0 || Index >= OwnedCount()) return nullptr;
    return Components_[static_cast<std::size_t>(Index)];
}

Component* Component::FindOwned(const std::string& AName) const {
    for (Component* c : Components_)
        if (c->Name() == AName) return c;
    return nullptr;
}

void Component::TakeOwnership(Component* AComponent) {
    // Null, self and an already owned component are ignored, so the list never holds duplicates.
    if (!AComponent || AComponent == this || AComponent->Owner_ == this) return;
    if (AComponent->Owner_) AComponent->Owner_->GiveUpOwnership(AComponent);
    Components_.push_back(AComponent);
    AComponent->Owner_ = this;
    ComponentChanged(AComponent, ComponentChange::Added);
}

void Component::GiveUpOwnership(Component* AComponent) {
    if (!AComponent || AComponent->Owner_ != this) return;
    // The owner is notified while the component is still in its list.
    ComponentChanged(AComponent, ComponentChange::Removed);
    auto it = std::find(Components_.begin(), Components_.end(), AComponent);
    if (it != Components_.end()) Components_.erase(it);
    AComponent->Owner_ = nullptr;
}

void Component::WatchDestruction(Component* AComponent) {
    if (!AComponent || AComponent == this) return;
    // The link is recorded on both sides, each at most once.
    if (std::find(DestructionWatchers_.begin(), DestructionWatchers_.end(), AComponent) == DestructionWatchers_.end())
        DestructionWatchers_.push_back(AComponent);
    if (std::find(AComponent->DestructionWatchers_.begin(), AComponent->DestructionWatchers_.end(), this) ==
        AComponent->DestructionWatchers_.end())
        AComponent->DestructionWatchers_.push_back(this);
}

void Component::StopWatchingDestruction(Component* AComponent) {
    if (!AComponent) return;
    // Removes the link in both directions.
    DetachFrom(AComponent);
    AComponent->DetachFrom(this);
}

// Removes every entry for Other.
void Component::DetachFrom(Component* Other) {
    DestructionWatchers_.erase(std::remove(DestructionWatchers_.begin(), DestructionWatchers_.end(), Other),
                        DestructionWatchers_.end());
}

void Component::Loaded() {
    Loading_ = false;
}

std::string Component::ComponentMessage(const std::string& Text) const {
    return "Component \"" + Name_ + "\": " + Text;
}

void Component::ComponentChanged(Component*, ComponentChange) {}

} // namespace zel
