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
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Keep the last component of a qualified name ("zel::TVector" -> "TVector").
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Persistent::Assign(const Persistent& Source) {
    Source.AssignTo(*this);
}

void Persistent::AssignTo(Persistent& Dest) const {
    AssignError(*this, Dest);
}

void Persistent::AssignError(const Persistent& Source, const Persistent& Dest) {
    throw EConvertError("Cannot assign a " + Source.ClassName() + " to a " + Dest.ClassName());
}

Component::Component(Component* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

Component::~Component() {
    // Tell everyone who refers to this component, then forget them.
    while (!FreeNotifies_.empty()) {
        Component* other = FreeNotifies_.back();
        FreeNotifies_.pop_back();
        other->DetachFrom(this);
        other->Notification(this, opRemove);
    }
    // Delete owned components, last first. Each one leaves our list in its own destructor.
    while (!Components_.empty()) {
        Component* child = Components_.back();
        delete child;
    }
    if (Owner_) Owner_->RemoveComponent(this);
}

Component* Component::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return Components_[static_cast<std::size_t>(Index)];
}

Component* Component::FindComponent(const std::string& AName) const {
    for (Component* c : Components_)
        if (c->Name() == AName) return c;
    return nullptr;
}

void Component::InsertComponent(Component* AComponent) {
    if (!AComponent || AComponent == this || AComponent->Owner_ == this) return;
    if (AComponent->Owner_) AComponent->Owner_->RemoveComponent(AComponent);
    Components_.push_back(AComponent);
    AComponent->Owner_ = this;
    Notification(AComponent, opInsert);
}

void Component::RemoveComponent(Component* AComponent) {
    if (!AComponent || AComponent->Owner_ != this) return;
    Notification(AComponent, opRemove);
    auto it = std::find(Components_.begin(), Components_.end(), AComponent);
    if (it != Components_.end()) Components_.erase(it);
    AComponent->Owner_ = nullptr;
}

void Component::FreeNotification(Component* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(FreeNotifies_.begin(), FreeNotifies_.end(), AComponent) == FreeNotifies_.end())
        FreeNotifies_.push_back(AComponent);
    if (std::find(AComponent->FreeNotifies_.begin(), AComponent->FreeNotifies_.end(), this) ==
        AComponent->FreeNotifies_.end())
        AComponent->FreeNotifies_.push_back(this);
}

void Component::RemoveFreeNotification(Component* AComponent) {
    if (!AComponent) return;
    DetachFrom(AComponent);
    AComponent->DetachFrom(this);
}

void Component::DetachFrom(Component* Other) {
    FreeNotifies_.erase(std::remove(FreeNotifies_.begin(), FreeNotifies_.end(), Other),
                        FreeNotifies_.end());
}

void Component::Loaded() {
    Loading_ = false;
}

std::string Component::ComponentMessage(const std::string& Text) const {
    return "Component \"" + Name_ + "\": " + Text;
}

void Component::Notification(Component*, TOperation) {}

} // namespace zel
